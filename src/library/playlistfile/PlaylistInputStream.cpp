#include "library/playlistfile/PlaylistInputStream.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

bool isHeaderLine(const QString& line) {
    if (!line.contains(u'\t')) return false;
    const auto has = [&](const char* word) {
        return line.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    return has("Location") || has("UniqueID") || (has("Name") && has("Artist"));
}

bool looksLikeM3U(const QString& name, QByteArrayView bytes) {
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(QLatin1String("m3u"), Qt::CaseInsensitive) == 0) return true;
    return QByteArrayView(bytes).startsWith("#EXTM3U");
}

void chopBlanks(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    text.truncate(end);
}

}  // namespace

bool PlaylistInputStream::open(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral(
                     "The Playlist \u201C%1\u201D can\u2019t be opened becuase of a read error "
                     "(check permissions).")
                     .arg(name);
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        error_ =
            QStringLiteral("The Playlist \u201C%1\u201D is too large to be a playlist.").arg(name);
        return false;
    }
    return openBytes(file.readAll(), name);
}

bool PlaylistInputStream::openBytes(QByteArray bytes, const QString& name) {
    close();
    error_.clear();
    header_.clear();
    fieldOrder_.clear();
    bytes_ = std::move(bytes);
    end_ = bytes_.size();
    const PlaylistEncodingChoice choice =
        choosePlaylistEncoding(bytes_, looksLikeM3U(name, bytes_));
    encoding_ = choice.encoding;
    decoder_.emplace(encoding_);
    dataStart_ = pos_ = choice.markLength;
    tabbedFormat_ = UTF16();

    QByteArrayView first;
    const QString firstLine = nextLineBytes(first) ? decodeLine(first) : QString();
    if (const QString refused = refusedFormat(firstLine, bytes_); !refused.isEmpty()) {
        error_ = QStringLiteral(
                     "The Playlist \u201C%1\u201D is a %2 playlist, which Kelvara does not read. "
                     "Save it as an M3U playlist in the program that made it.")
                     .arg(name, refused);
        close();
        return false;
    }
    if (firstLine.contains(u'\t')) tabbedFormat_ = true;
    if (isHeaderLine(firstLine)) {
        header_ = firstLine;
        const QStringList fields = firstLine.split(u'\t');
        for (int i = 0; i < fields.size(); ++i) fieldOrder_.insert(fields[i].toCaseFolded(), i + 1);
    } else {
        pos_ = dataStart_;  // the first line is read again as data
        decoder_.emplace(encoding_);
    }
    atEnd_ = false;
    return true;
}

QString PlaylistInputStream::readLine() {
    QString text;
    readLineInto(text);
    return text;
}

bool PlaylistInputStream::readLineInto(QString& text) {
    QByteArrayView line;
    if (!nextLineBytes(line)) {
        atEnd_ = true;
        text.truncate(0);
        return false;
    }
    decodeLineInto(line, text);
    atEnd_ = pos_ >= end_;
    if (!UTF16()) chopBlanks(text);
    return true;
}

// The header and its column map stay readable after the close.
void PlaylistInputStream::close() {
    bytes_.clear();
    pos_ = dataStart_ = end_ = 0;
    atEnd_ = false;
}

qsizetype PlaylistInputStream::linesLeft() const {
    const char* at = bytes_.constData() + pos_;
    const char* const end = bytes_.constData() + end_;
    qsizetype lines = 0;
    while (at < end) {
        ++lines;
        const void* lf = std::memchr(at, '\n', static_cast<size_t>(end - at));
        if (!lf) break;
        at = static_cast<const char*>(lf) + 1;
    }
    return lines;
}

int PlaylistInputStream::column(const QString& name, int fallback) const {
    return fieldOrder_.value(name.toCaseFolded(), fallback);
}

bool PlaylistInputStream::nextLineBytes(QByteArrayView& line) {
    const qsizetype size = bytes_.size();
    if (pos_ >= end_) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    const qsizetype end = lineEnd(pos_);
    lineOffset_ = pos_;
    line = QByteArrayView(bytes_).sliced(pos_, end - pos_);
    pos_ = std::min(pastLineEnd(b, size, end), size);
    return true;
}

qsizetype PlaylistInputStream::lineEnd(qsizetype from) const {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    return UTF16() ? utf16LineEnd(b, from, bytes_.size()) : byteLineEnd(b, from, bytes_.size());
}

// The first CR or LF byte from `from`, or the size.
qsizetype PlaylistInputStream::byteLineEnd(const unsigned char* b, qsizetype from,
                                           qsizetype size) const {
    const auto* at = b + from;
    const auto* lf = static_cast<const unsigned char*>(std::memchr(at, '\n', size - from));
    const qsizetype span = lf ? lf - at : size - from;
    const auto* cr = static_cast<const unsigned char*>(std::memchr(at, '\r', span));
    return from + (cr ? cr - at : span);
}

// The first CR or LF code unit from `from` (a dangling odd byte ends no line), or the size.
qsizetype PlaylistInputStream::utf16LineEnd(const unsigned char* b, qsizetype from,
                                            qsizetype size) const {
    const int high = encoding_ == PlaylistTextEncoding::Utf16BE ? 0 : 1;
    for (qsizetype i = from; i + 1 < size; i += 2) {
        const unsigned char low = b[i + 1 - high];
        if (b[i + high] == 0 && (low == '\r' || low == '\n')) return i;
    }
    return size;
}

// Where the next line starts after the line end at `end`: CR LF is one end.
qsizetype PlaylistInputStream::pastLineEnd(const unsigned char* b, qsizetype size,
                                           qsizetype end) const {
    if (end >= size) return end;
    const int unit = UTF16() ? 2 : 1;
    const int low = unit == 2 && encoding_ == PlaylistTextEncoding::Utf16LE ? 0 : unit - 1;
    const int high = unit == 2 ? 1 - low : 0;
    const bool cr = b[end + low] == '\r';
    qsizetype next = end + unit;
    if (cr && next + unit - 1 < size && b[next + low] == '\n' && (unit == 1 || b[next + high] == 0))
        next += unit;
    return next;
}

bool PlaylistInputStream::isLineEndAt(qsizetype at) const {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    if (!UTF16()) return b[at] == '\r' || b[at] == '\n';
    const int high = encoding_ == PlaylistTextEncoding::Utf16BE ? 0 : 1;
    const unsigned char low = b[at + 1 - high];
    return b[at + high] == 0 && (low == '\r' || low == '\n');
}

// Every line end found from `at` is one the whole read finds too (or the LF of a CR LF
// pair, whose next line is the same), so the chunk starts where a whole read's line does.
qsizetype PlaylistInputStream::lineStartAfter(qsizetype at) const {
    const qsizetype size = bytes_.size();
    if (UTF16()) at -= (at - dataStart_) % 2;  // code units count from the byte-order mark
    if (at >= size) return size;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    return std::min(pastLineEnd(b, size, lineEnd(at)), size);
}

qsizetype PlaylistInputStream::lineStartBefore(qsizetype lineStart, qsizetype floor) const {
    const qsizetype unit = UTF16() ? 2 : 1;
    qsizetype end = lineStart - unit;  // the line end before lineStart
    if (end < floor) return floor;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    const int low = UTF16() && encoding_ == PlaylistTextEncoding::Utf16LE ? 0 : unit - 1;
    if (end - unit >= floor && b[end + low] == '\n' && isLineEndAt(end - unit) &&
        b[end - unit + low] == '\r') {
        end -= unit;  // CR LF is one end
    }
    for (qsizetype at = end - unit; at >= floor; at -= unit) {
        if (isLineEndAt(at)) return at + unit;
    }
    return floor;
}

PlaylistInputStream PlaylistInputStream::chunk(qsizetype from, qsizetype to) const {
    PlaylistInputStream s;
    s.bytes_ = bytes_;  // shared, not copied
    s.encoding_ = encoding_;
    s.decoder_.emplace(encoding_);
    s.dataStart_ = dataStart_;
    s.pos_ = from;
    s.end_ = to;
    s.tabbedFormat_ = tabbedFormat_;
    s.primeDecoder(from);
    return s;
}

// The whole file's decoder has read every line before `from` (the header included): a
// byte-order mark at `from` is a character then, not a mark. The first line with text tells
// it so (lines of valid UTF-8 and 8-bit lines leave it nothing else to carry over; UTF-16
// chunks start only after the header, which is that line).
void PlaylistInputStream::primeDecoder(qsizetype before) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    QString scratch;
    for (qsizetype at = dataStart_; at < before;) {
        const qsizetype end = lineEnd(at);
        if (end > at) {
            decodeLineInto(QByteArrayView(bytes_).sliced(at, end - at), scratch);
            return;
        }
        at = pastLineEnd(b, bytes_.size(), end);
    }
}

QString PlaylistInputStream::decodeLine(QByteArrayView bytes) {
    QString text;
    decodeLineInto(bytes, text);
    return text;
}

void PlaylistInputStream::decodeLineInto(QByteArrayView bytes, QString& text) {
    // Lines are cut at whole characters, so the decoder holds nothing over from one line to
    // the next; only a UTF-16 file cut after an odd byte leaves half a code unit.
    const bool oddByte = UTF16() && bytes.size() % 2 != 0;
    decoder_->decodeInto(oddByte ? bytes.chopped(1) : bytes, text);
    if (oddByte) text.append(QChar::ReplacementCharacter);
    if (UTF16()) {
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0) text.remove(nul, 1);
    }
}

QString PlaylistInputStream::refusedFormat(const QString& firstLine, QByteArrayView bytes) {
    const QString t = firstLine.trimmed();
    if (t.compare(QLatin1String("[playlist]"), Qt::CaseInsensitive) == 0) return "PLS";
    if (!t.startsWith(u'<')) return {};
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
    if (head.toByteArray().toLower().contains("xspf.org")) return "XSPF";
    if (t.startsWith(QLatin1String("<asx"), Qt::CaseInsensitive)) return "ASX";
    if (t.startsWith(QLatin1String("<?wpl"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("<smil"), Qt::CaseInsensitive)) {
        return "WPL";
    }
    if (t.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) return "XML";
    return {};
}
