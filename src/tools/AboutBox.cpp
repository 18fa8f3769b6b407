#include "tools/AboutBox.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/WindowKeys.h"
#include "core/CatchAll.h"
#include "tools/ProductSite.h"
#include "tools/Splash1.h"
#include "tools/WindowEffects.h"

namespace aboutbox {

void aboutTheApp() {
    catchAll("form1.aboutTheApp", [] {
        Splash1& box = Splash1::instance();
        box.updateProgressTask(productsite::host());
        box.Footer()->setVisible(true);
        if (box.isVisible()) {
            encodedecode::fadeMe(&box, true, -1);
            return;
        }
        // Above the other windows (a hidden widget takes the flag without being made again).
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            box.move(screen->availableGeometry().center() - box.rect().center());
        encodedecode::fadeMe(&box, false, -1);
        // Escape closes it at once.
        windowkeys::takeKeys(&box);
    });
}

}  // namespace aboutbox
