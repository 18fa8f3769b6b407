#include "controls/WindowPlaces.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/CatchAll.h"
#include "core/encodedecode_windowplacement.h"

namespace {

// The windows the rule places: ordinary windows and dialogs the window manager manages, in
// their normal state; not menus, tips, splash windows or a window put past the manager.
bool placed(const QWidget& window) {
    if (!window.isWindow()) return false;
    switch (window.windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
        case Qt::SubWindow:
            return false;
        default:
            break;
    }
    return !window.windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
           !(window.windowState() &
             (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
}

bool onAScreen(const QRect& content) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(content)) return true;
    return false;
}

// The place it stands becomes the window's own: shown again, it opens there (its toolkit
// centres only a window that was never placed).
void keepPlace(QWidget& window) {
    const QRect place = window.geometry();
    if (onAScreen(place)) window.setGeometry(place);
}

}  // namespace

WindowPlaces::WindowPlaces() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

WindowPlaces::~WindowPlaces() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// A window's show event comes before the window system maps it, and its hide event once it
// is taken down; the window system's moves and resizes tell the frame drawn round it.
bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool told = (type == QEvent::Move || type == QEvent::Resize) && event->spontaneous();
    const bool shown = (type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous();
    if ((!told && !shown) || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!placed(*window)) return false;
    catchAll("WindowPlaces", [&] {
        if (told) {
            encodedecode::frameMarginsOf(*window);  // kept for the window's next showing
        } else if (type == QEvent::Hide) {
            keepPlace(*window);
        } else if (window->testAttribute(Qt::WA_Moved)) {
            // A place given by the program (or kept at the last hide); a dialog never placed
            // is centred over its parent by its toolkit, within the screen, as it shows.
            encodedecode::keepWholeOnScreen(*window);
        }
    });
    return false;
}
