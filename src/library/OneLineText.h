#pragma once
// A text of the library file as it stands on its one line: its UTF-8 form, each CR, LF or
// CR LF written as the line break text the caller names (a space, or "¶" in notes), so that
// the value never splits its line. The formatter of the save writes every text through here.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace libraryfile {

class LineWriter;

// The room encodeOneLine needs at most for `units` UTF-16 units: three bytes each, which
// also holds a line break of up to three bytes for each CR or LF.
constexpr qsizetype oneLineRoom(qsizetype units) { return 3 * units; }

// Writes the text at `d` and returns the end of what it wrote, or nullptr (having written
// nothing that counts) when the text holds a surrogate: such texts take the plain encoder,
// which alone decides how a lone surrogate is written. `lineBreak` is at most three bytes.
char* encodeOneLine(char* d, QStringView value, QByteArrayView lineBreak);

// The plain form: the line breaks replaced in the text, then Qt's UTF-8 encoder.
QByteArray oneLineUtf8(QStringView value, QByteArrayView lineBreak);

// Appends the text to `out`, in place where it can, through the plain form otherwise.
void appendOneLine(LineWriter& out, QStringView value, QByteArrayView lineBreak);

}  // namespace libraryfile
