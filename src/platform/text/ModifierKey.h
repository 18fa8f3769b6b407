#pragma once
// The keys that only qualify the key typed with them (Shift, Control, Alt, the Super and Hyper
// keys, Caps Lock): pressed alone they type nothing and ask for nothing.
#include <Qt>

namespace keytext {

inline bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

}  // namespace keytext
