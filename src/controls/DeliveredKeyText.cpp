/*
 * Gives a key press without text a one-character string if it is a function or arrow key; other
 * keys stay empty.
 */
#include "controls/DeliveredKeyText.h"

#include <Qt>

namespace keytext {

QString delivered(int key, const QString& text) {
    if (!text.isEmpty()) return text;
    // Codes run on from 0xF704 for F1, so F5 gives 0xF708.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QString(QChar(char16_t(0xF704 + (key - Qt::Key_F1))));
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

}  // namespace keytext
