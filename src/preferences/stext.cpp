#include "preferences/stext.h"

#include "core/TR.h"

namespace prefs {

stext::stext(QWidget* owner) : LabelArrayMember(10, owningWindow(owner)) {
    setText(TR::TRFadeOutSpeed_col());
    // The designed member 10: one line, left and top anchored, first in the tab order.
    setGeometry(156, 20, 110, 20);
    setIndex(0);
}

}  // namespace prefs
