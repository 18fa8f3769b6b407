/*
 * Works in two steps that share one set of characters: delivered() gives a textless key its
 * character, and name() turns such a character into a sign for display. The function key range and
 * the arrow codes 28 to 31 appear in both, so a change to one needs the same change in the other.
 */
#include "platform/text/DeliveredKeyText.h"

#include <QKeyEvent>
#include <Qt>

namespace keytext {
namespace {

constexpr char16_t kFirstFunctionKey = 0xF704;  // F1; F35 is U+F726
constexpr int kFunctionKeys = 35;

}  // namespace

QString delivered(int key, const QString& text) {
    if (!text.isEmpty()) return text;
    // Relies on Qt numbering F1 to F35 consecutively: F5 is 4 past F1 and gives U+F708.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QString(QChar(char16_t(kFirstFunctionKey + (key - Qt::Key_F1))));
    switch (key) {
        case Qt::Key_Left:
            return QString(QChar(28));
        case Qt::Key_Right:
            return QString(QChar(29));
        case Qt::Key_Up:
            return QString(QChar(30));
        case Qt::Key_Down:
            return QString(QChar(31));
        default:
            return text;
    }
}

QString delivered(const QKeyEvent& event) { return delivered(event.key(), event.text()); }

QString name(const QString& text) {
    // Only a single UTF-16 unit can stand for a special key; empty and longer texts come back
    // unchanged.
    if (text.size() != 1) return text;
    const char16_t c = text.at(0).unicode();
    // The reverse of delivered(): U+F708 is 4 past the first, plus 1, so "F5".
    if (c >= kFirstFunctionKey && c < kFirstFunctionKey + kFunctionKeys)
        return QStringLiteral("F%1").arg(c - kFirstFunctionKey + 1);
    switch (c) {
        case 3:
            return QString(QChar(0x2324));  // Enter
        case 8:
            return QString(QChar(0x232B));  // Delete (backward)
        case 9:
            return QString(QChar(0x21E5));  // Tab
        case 13:
            return QString(QChar(0x21A9));  // Return
        case 27:
            return QString(QChar(0x238B));  // Escape
        case 28:
            return QString(QChar(0x2190));
        case 29:
            return QString(QChar(0x2192));
        case 30:
            return QString(QChar(0x2191));
        case 31:
            return QString(QChar(0x2193));
        case 32:
            return QString(QChar(0x2423));  // Space, a sign as the other keys have
        case 127:
            return QString(QChar(0x2326));  // Delete (forward)
        default:
            return text;
    }
}

}  // namespace keytext
