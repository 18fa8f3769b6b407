// Keys typed in the video window, clicks on its canvas, its Close Window command and the
// events of the MusicKit web player it hosts.
#include <QAction>
#include <QKeySequence>

#include "core/CatchAll.h"
#include "playback/AVEngineWindow.h"
#include "playback/VideoWindowServices.h"

bool AVEngineWindow::Event_KeyDown(const QString& key) {
    return catchAll(
        "AVEngine.KeyDown",
        [&] {
            VideoWindowServices& services = Seam<VideoWindowServices>::get();
            const HeldKeys held = heldKeys();
            // While the grave-accent key is held every key is a sound-effect hot key.
            if (held.grave) {
                if (const std::optional<std::int64_t> record = services.hotkeyRecord(key))
                    services.playSoundEffect(*record);
                return true;
            }
            if (key == QString(QChar(27)) || (key == QStringLiteral(".") && held.command)) {
                close();
                return true;
            }
            if (key == QStringLiteral(" ") && held.command &&
                !services.disableCommandSpaceSegue()) {
                services.segway_click();
                return true;
            }
            return false;
        },
        false);
}

bool AVEngineWindow::Canvas1_MouseDown(int, int) {
    return catchAll(
        "AVEngine.Canvas1.MouseDown",
        [&] {
            // Brings the program to the front.
            raise();
            activateWindow();
            return true;
        },
        false);
}

void AVEngineWindow::AddMenuHandlers() {
    menuHandlers_.insert(QStringLiteral("FileCloseWindow"),
                         [this] { return _FileCloseWindow_Action(); });
    // The Close Window shortcut works in the video window whether or not a menu bar shows it.
    if (closeAction_ == nullptr) {
        closeAction_ = new QAction(this);
        closeAction_->setObjectName(QStringLiteral("FileCloseWindow"));
        closeAction_->setShortcut(QKeySequence::Close);
        closeAction_->setShortcutContext(Qt::WindowShortcut);
        connect(closeAction_, &QAction::triggered, this, [this] {
            catchAll("AVEngine.FileCloseWindow",
                     [&] { runMenuHandler(QStringLiteral("FileCloseWindow")); });
        });
        addAction(closeAction_);
    }
}

bool AVEngineWindow::runMenuHandler(const QString& itemName) {
    const auto it = menuHandlers_.constFind(itemName);
    return it != menuHandlers_.constEnd() && (*it)();
}

void AVEngineWindow::Event_EnableMenuItems() {
    catchAll("AVEngine.EnableMenuItems", [&] {
        Seam<VideoWindowServices>::get().enableMenuItem(QStringLiteral("FileCloseWindow"));
    });
}

bool AVEngineWindow::_FileCloseWindow_Action() {
    close();
    return true;
}

QObject* AVEngineWindow::playerMK_NewWindow(const QString&) { return nullptr; }

void AVEngineWindow::playerMK_Error(std::int64_t, const QString&) {}
