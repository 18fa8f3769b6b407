#pragma once
// Cleaning of tag texts shared by the MP4, WAV and metadata readers.
#include <QByteArray>
#include <QByteArrayView>

namespace ReadTagsMod {

// Cleans a tag text on its bytes: trims blanks at both ends (when `trimBlanks`), keeps only
// what follows a QuickTime header (a length and the language code "U\xC4" in the
// first four bytes) up to the next "U\xC4", keeps only what lies between two NUL
// bytes at the third byte and the next NUL pair, and removes every byte below 32.
QByteArray tagZuTrim(QByteArrayView text, bool trimBlanks = true);

// Replaces the XML references "&apos;", "&amp;", "&lt;" and "&gt;" (also doubly and triply
// escaped ampersands), letter case ignored.
QByteArray tagCleanString(QByteArrayView text);

// Blanks removed from both ends: spaces, tabs, line ends and the other Unicode space
// characters (a no-break space among them) in their UTF-8 form. Control bytes that are no
// blanks, NUL among them, stay.
QByteArray trimBlanks(QByteArrayView text);

}  // namespace ReadTagsMod
