#include "controls/PadHotKeys.h"

#include <QKeyEvent>

#include "controls/ZuListServices.h"
#include "platform/Seam.h"
#include "platform/text/DeliveredKeyText.h"

namespace padhotkeys {

bool played(const QKeyEvent& event) {
    ZuListHost& host = Seam<ZuListHost>::get();
    if (!host.hotKeyHeld()) return false;
    // The grave accent's own press only starts the chord.
    if (event.key() == Qt::Key_QuoteLeft) return true;
    const QString typed = keytext::delivered(event);
    if (!typed.isEmpty()) host.playHotKey(typed);
    return true;
}

}  // namespace padhotkeys
