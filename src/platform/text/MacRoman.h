#pragma once
// The Mac Roman character set (Mac OS 8-bit text encoding), which the Qt version here
// does not provide: bytes 0-127 are ASCII, bytes 128-255 map through a fixed table.
#include <QByteArray>
#include <QString>

namespace platform {

// The character of one byte.
QChar macRomanChar(unsigned char byte);
// Every byte sequence decodes.
QString macRomanToUnicode(const QByteArray& bytes);
// Characters without a Mac Roman byte become "?".
QByteArray unicodeToMacRoman(const QString& text);

}  // namespace platform
