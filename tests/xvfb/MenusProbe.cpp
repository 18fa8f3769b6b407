// The menu bar and the main window's keys under a real X server, typed with xdotool: each of
// the six menus opened by Alt and its letter and photographed (XVFB_SCREENSHOT_DIR/menu-N.png),
// then the main window's keyboard commands table, each key checked by the command it
// reached. Run by run_drag.sh, which starts the X server; exit status 0 when every menu
// opened and every key did what the table says.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "core/UiServicesDouble.h"
#include "decks/DeckKeyWindow.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus/FormMainMenu.h"
#include "mainwindow/menus/FormPlaylistMenu.h"
#include "mainwindow/window/FormAnnounce.h"
#include "mainwindow/window/FormWindowKeys.h"
#include "platform/Seam.h"
#include "platform/system/SpeechOutput.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

// What the window's keys reach, recorded.
class KeyCommands : public DeckKeyWindowDefaults {
  public:
    void focusSearchField() override { last = QStringLiteral("focusSearchField"); }
    void previewToggle() override { last = QStringLiteral("previewToggle"); }
    void playPauseBreak(Controler*, bool) override { last = QStringLiteral("playPauseBreak"); }
    void segueNow() override { last = QStringLiteral("segueNow"); }
    void segueClicked() override { last = QStringLiteral("segueClicked"); }
    void slamToNext() override { last = QStringLiteral("slamToNext"); }
    QString last;
};

QStringList keys(const QStringList& names) { return QStringList{"key", "--delay", "80"} + names; }

struct Step {
    QString name;
    QStringList args;
    std::function<bool()> ok;
    std::function<void()> after;  // a photograph, the popup closed
};

// The title's Alt letter ("P&layback": l).
QString mnemonicOf(const QMenu* title) {
    const qsizetype at = title->title().indexOf(QLatin1Char('&'));
    return at >= 0 ? title->title().mid(at + 1, 1).toLower() : QString();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiServicesDouble ui;
    auto db = std::make_unique<TestDb>();
    db->add({.title = "Alpha", .artist = "Someone"});
    zuDbMod::setZuData(std::move(db));
    QStringList spoken;
    platform::setSpeakerForTesting([&spoken](const QString& text) {
        spoken << text;
        return true;
    });

    Menu& menu = Menu::instance();
    ApplicationAddMenuHandlers(menu);
    form1 window;
    window.nodialogs = true;
    menu.attachTo(&window);
    playlistmenu::registerHandlers(window);
    formmainmenu::registerHandlers(window);
    FormWindowKeys::attach(window);
    FormAnnounce::attach(window);
    KeyCommands commands;
    ScopedSeam<DeckKeyWindow> seam{&commands};
    window.move(0, 0);
    window.show();
    window.activateWindow();  // no window manager hands out the keyboard

    const QString shots = QStringLiteral(XVFB_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    std::vector<Step> steps;
    int n = 0;
    for (QMenu* title : menu.titles()) {
        ++n;
        const QString file = shots + QStringLiteral("/menu-%1.png").arg(n);
        steps.push_back(
            {QStringLiteral("Alt+%1 opens the %2 menu").arg(mnemonicOf(title), title->objectName()),
             keys({QStringLiteral("alt+") + mnemonicOf(title)}),
             [title] { return QApplication::activePopupWidget() == title && title->isVisible(); },
             [title, file] {
                 const QRect frame = title->geometry().united(QRect(0, 0, 400, 40));
                 const bool saved = title->screen()->grabWindow(0).copy(frame).save(file);
                 std::printf("  %d items, %s\n", int(title->actions().size()),
                             saved ? qPrintable(file) : "NOT SAVED");
                 title->close();
             }});
    }
    const auto reached = [&commands](const char* call) {
        return [&commands, call] { return commands.last == QLatin1String(call); };
    };
    const auto clear = [&commands] { commands.last.clear(); };
    const struct {
        const char* name;
        const char* key;
        const char* call;
    } table[] = {
        {"Tab with no list focused goes to the search field", "Tab", "focusSearchField"},
        {"Ctrl+Space segues", "ctrl+space", "segueClicked"},
        {"Ctrl+Alt+L previews", "ctrl+alt+l", "previewToggle"},
        {"Ctrl+Alt+P pauses or resumes", "ctrl+alt+p", "playPauseBreak"},
        {"Ctrl+Alt+/ segues and sets", "ctrl+alt+slash", "segueNow"},
        {"Alt+Space slams to the next track", "alt+space", "slamToNext"},
    };
    for (const auto& row : table)
        steps.push_back({QString::fromLatin1(row.name), keys({QString::fromLatin1(row.key)}),
                         reached(row.call), clear});
    steps.push_back({QStringLiteral("Ctrl+Shift+A announces the selection"), keys({"ctrl+shift+a"}),
                     [&spoken] { return !spoken.isEmpty(); }, [] {}});

    int status = 0;
    std::function<void(std::size_t)> run = [&](std::size_t i) {
        if (i == steps.size()) {
            app.quit();
            return;
        }
        // Keys go to the window itself, with no list holding the focus, once the last step's
        // menu has closed (its grab of the keyboard gone) and the window has the keys again.
        window.activateWindow();
        window.setFocus();
        window.ksel = 0;
        probesteps::whenReady(
            [&] { return !QApplication::activePopupWidget() && window.isActiveWindow(); },
            [&, i] {
                xdriver::xdotool(steps[i].args, [&, i] {
                    probesteps::whenReady(
                        steps[i].ok,
                        [&, i] {
                            const bool ok = steps[i].ok();
                            std::printf("%s: %s\n", qPrintable(steps[i].name), ok ? "ok" : "WRONG");
                            if (!ok) status = 1;
                            steps[i].after();
                            QTimer::singleShot(0, [&, i] { run(i + 1); });
                        },
                        30000);
                });
            },
            30000);
    };
    probesteps::whenShownWithTheKeys(&window, [&] { run(0); });
    QTimer::singleShot(probesteps::scaled(60000), &app, [&] {
        std::printf("the keys did not finish\n");
        status = 1;
        app.quit();
    });
    app.exec();
    platform::setSpeakerForTesting(nullptr);
    zuDbMod::setZuData(nullptr);
    return status;
}
