#include "mainwindow/FormVideoMenu.h"

#include <QAction>
#include <array>
#include <utility>

#include "app/App.h"
#include "app/VideoModes.h"
#include "app/menus/Menu.h"

namespace formvideomenu {
namespace {

// The Video menu's items whose marks the video modes keep.
constexpr std::array<std::pair<const char*, bool VideoMenuChecks::*>, 13> kVideoItems{{
    {"VideoAlwaysOn", &VideoMenuChecks::VideoAlwaysOn},
    {"VideoAlwaysOff", &VideoMenuChecks::VideoAlwaysOff},
    {"VideoOnWithVideoTrack", &VideoMenuChecks::VideoOnWithVideoTrack},
    {"VideoNativeSize", &VideoMenuChecks::VideoNativeSize},
    {"VideoHalfSize", &VideoMenuChecks::VideoHalfSize},
    {"VideoDoubleSize", &VideoMenuChecks::VideoDoubleSize},
    {"VideoFixedSize360p", &VideoMenuChecks::VideoFixedSize360p},
    {"VideoFixedSize720p", &VideoMenuChecks::VideoFixedSize720p},
    {"VideoFixedSize1080p", &VideoMenuChecks::VideoFixedSize1080p},
    {"VideoFullScreen", &VideoMenuChecks::VideoFullScreen},
    {"VideoFullScreenStretch", &VideoMenuChecks::VideoFullScreenStretch},
    {"VideoFullScreenZoomCrop", &VideoMenuChecks::VideoFullScreenZoomCrop},
    {"VideoHideMenubarWhenFull", &VideoMenuChecks::VideoHideMenubarWhenFull},
}};

// The menu bar's item, never building the menu bar for a question.
QAction* menuItem(const QString& itemName) {
    return Menu::exists() ? Menu::instance().item(itemName) : nullptr;
}

}  // namespace

// The video modes keep the marks of their items; without the application object (a window on
// its own) the menu item's mark stands in.
bool checked(const QString& itemName) {
    for (const auto& [name, mark] : kVideoItems) {
        if (itemName != QLatin1String(name)) continue;
        if (App* app = App::instance()) return app->video().checks.*mark;
        break;
    }
    const QAction* item = menuItem(itemName);
    return item && item->isChecked();
}

void checkWindowMode(std::int64_t vidshow) {
    App* app = App::instance();
    if (!app) return;
    VideoMenuChecks& checks = app->video().checks;
    checks.VideoAlwaysOn = vidshow == 1;
    checks.VideoAlwaysOff = vidshow == 2;
    checks.VideoOnWithVideoTrack = vidshow == 3;
}

QString text(const QString& itemName) {
    const QAction* item = menuItem(itemName);
    return item ? item->text() : QString();
}

void enable(const QString& itemName) {
    if (QAction* item = menuItem(itemName)) item->setEnabled(true);
}

}  // namespace formvideomenu
