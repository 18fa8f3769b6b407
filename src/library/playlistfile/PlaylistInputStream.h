#pragma once
// Reads one playlist file as lines: decides the encoding (PlaylistTextDecoder), recognises
// the optional header line with its column map, then hands out the lines one at a time. The
// file's bytes are cut into lines at CR, LF or CR LF, found on code-unit boundaries, so a
// character outside the Basic Multilingual Plane never moves a line boundary; each line is
// then decoded by the file's one decoder, and the byte offset of every line is known.
//
// Lines of 8-bit and UTF-8 files lose their trailing blanks; lines of UTF-16 files keep them
// and lose their first NUL character. PLS, XSPF and the other XML playlist formats are
// recognised and refused with a message rather than read as title lines.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

#include "library/playlistfile/PlaylistTextDecoder.h"

class PlaylistInputStream {
  public:
    // Files larger than this are refused as damaged: no playlist comes near it.
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

    // Opens a file; false with errorText() set when it cannot be read or is refused.
    bool open(const QString& path);
    // Opens bytes already in memory; `name` is used in messages and for the M3U test.
    bool openBytes(QByteArray bytes, const QString& name);
    // The next line; the empty text once at the end.
    QString readLine();
    // The same into `line`, whose room is used again from line to line; false (and `line`
    // empty) once at the end.
    bool readLineInto(QString& line);
    // At least the number of lines still to read (LF bytes counted; a guess for reserving).
    qsizetype linesLeft() const;
    // True once the last line has been handed out.
    bool atEnd() const { return atEnd_; }
    void close();

    bool UTF16() const { return isUtf16(encoding_); }
    bool LittleEndian() const { return encoding_ == PlaylistTextEncoding::Utf16LE; }
    PlaylistTextEncoding encoding() const { return encoding_; }
    bool tabbedFormat() const { return tabbedFormat_; }
    const QString& header() const { return header_; }
    // The column (from 1) the header gives the field name, letter case ignored; the later
    // of two equal names counts. `fallback` when the header does not name it.
    int column(const QString& name, int fallback) const;
    // Byte offset in the file of the line readLine handed out last.
    qint64 lineOffset() const { return lineOffset_; }
    // Byte offset of the next line to read (after the header once opened).
    qsizetype position() const { return pos_; }
    qsizetype byteCount() const { return bytes_.size(); }

    // A file's lines can be read in chunks, each by its own stream (on its own thread): the
    // start of the line after the one that holds byte `at`, the start of the line that ends
    // where `lineStart` begins (not before `floor`), and a stream over the lines of
    // [from, to), both ends line starts, whose decoder is where the whole file's is there.
    qsizetype lineStartAfter(qsizetype at) const;
    qsizetype lineStartBefore(qsizetype lineStart, qsizetype floor) const;
    PlaylistInputStream chunk(qsizetype from, qsizetype to) const;
    const QString& errorText() const { return error_; }

  private:
    // Cuts the next line's bytes from pos_; false at the end of the bytes.
    bool nextLineBytes(QByteArrayView& line);
    // The first CR or LF at or after `from`, or the size.
    qsizetype lineEnd(qsizetype from) const;
    qsizetype byteLineEnd(const unsigned char* b, qsizetype from, qsizetype size) const;
    qsizetype utf16LineEnd(const unsigned char* b, qsizetype from, qsizetype size) const;
    // True when the code unit at `at` is a CR or an LF.
    bool isLineEndAt(qsizetype at) const;
    qsizetype pastLineEnd(const unsigned char* b, qsizetype size, qsizetype end) const;
    QString decodeLine(QByteArrayView bytes);
    void decodeLineInto(QByteArrayView bytes, QString& text);
    void primeDecoder(qsizetype before);
    // A format this reader does not take, named for the message; empty when none.
    static QString refusedFormat(const QString& firstLine, QByteArrayView bytes);

    QByteArray bytes_;
    PlaylistTextEncoding encoding_ = PlaylistTextEncoding::Utf8;
    std::optional<PlaylistTextDecoder> decoder_;
    qsizetype dataStart_ = 0;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;  // where this stream's lines end (the file's end, or a chunk's)
    qint64 lineOffset_ = 0;
    bool atEnd_ = false;
    bool tabbedFormat_ = false;
    QString header_;
    QHash<QString, int> fieldOrder_;  // folded name -> column
    QString error_;
};
