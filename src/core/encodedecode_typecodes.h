#pragma once
// Mac type and creator codes of a file (four characters, first character in the high byte
// of an OSType). Linux keeps them in the file's Finder information (extended attribute
// or AppleDouble side file, see platform/files/FinderInfo.h). A file is a QFileInfo as in
// encodedecode_paths.h; an empty one (no path) is none.
#include <QFileInfo>
#include <QString>
#include <cstdint>

namespace encodedecode {

// The type as four characters; empty when the file has none or does not exist. No file
// is reported as "encodedecode.MacType".
QString MacType(const QFileInfo& file);
// Assigns the type; a file that refuses it keeps its old code, silently.
void MacType(const QFileInfo& file, const QString& code);

// The creator as four characters (four NUL characters for the code 0); "????" when it
// cannot be read (no file, a missing file), unreported.
QString MacCreator(const QFileInfo& file);
// Assigns the creator; a file that refuses it keeps its old code, silently.
void MacCreator(const QFileInfo& file, const QString& code);

// Both codes at once, as a writer gives them to the file it made.
void setTypeAndCreator(const QFileInfo& file, const char* type, const char* creator);

// A code from its characters (Latin-1 bytes; shorter texts are padded with spaces, the
// empty text is 0) and back.
std::uint32_t codeFromText(const QString& code);
QString textFromCode(std::uint32_t code);

}  // namespace encodedecode
