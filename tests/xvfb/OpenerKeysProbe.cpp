// After a window opened from a window other than the main window closes, the keys are back
// with the window that opened it, on the program as main() builds it under a real X server and
// a window manager (openbox), driven by xdotool's pointer and keys: each window opened as the
// operator opens it and closed by Escape; the window that opened it must become the toolkit's
// focus window again, with the focus on one of its controls (on the button that opened the
// window, where it was one), and its own Escape, typed next with no click, must close it.
// Run by run_drag.sh with --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <vector>

#include "categories/CategorySettings.h"
#include "categories/cat1.h"
#include "controls/MyNSColorPanel.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "editor/edit1.h"
#include "events/editor/AdjustVolumeDialog.h"
#include "events/editor/EventEditor.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportWindow.h"
#include "logging/logwindow/log1.h"
#include "logging/reports/LogSaveDialog.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesWindow.h"
#include "xvfb/CategoryWindows.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/WindowKeysSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using windowkeyssteps::chooseSoon;
using windowkeyssteps::preferences;
using windowkeyssteps::shownWithTheKeys;
using xdriver::waitFor;

QString focusSaid() {
    const QWindow* window = QGuiApplication::focusWindow();
    const QWidget* control = QApplication::focusWidget();
    return QStringLiteral("the focus window: %1, the focus: %2")
        .arg(window ? window->title() : QStringLiteral("none"),
             control ? QString::fromLatin1(control->metaObject()->className()) + u' ' +
                           control->objectName()
                     : QStringLiteral("none"));
}

QPushButton* buttonIn(QWidget* window, const QString& caption) {
    if (window)
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == caption && b->isVisible()) return b;
    return nullptr;
}

QColorDialog* colourPanel() { return MyNSColorPanel::instance().dialog(); }

// A window opened from another: the two, once the one opened shows with the keys, and the
// control of the opener that opened it (null: any of its controls may take the keys back).
struct Opened {
    QWidget* opener = nullptr;
    QWidget* window = nullptr;
    QWidget* control = nullptr;
};

struct Pair {
    QString what;
    std::function<Opened()> open;
};

class OpenerKeysProbe {
  public:
    explicit OpenerKeysProbe(form1& w) : w_(w) {}

    int run() {
        onMain([] { windowkeyssteps::writeTodaysPlay(); });
        for (const Pair& pair : pairs()) closedWithEscape(pair);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // A click on a control of a window just shown, once the window manager has settled it
    // (it names it active as the toolkit does: its placing and raising are done by then).
    void clickOn(const std::function<QWidget*()>& control) {
        if (const QWidget* window = onMain([&]() -> QWidget* {
                const QWidget* c = control();
                return c ? c->window() : nullptr;
            }))
            windowkeys::takenBy(*window);
        windowkeyssteps::clickOn(control);
    }

    QWidget* openPreferencesAt(const QString& page) {
        return windowkeyssteps::openPreferencesAt(w_, page);
    }

    // Settings at a page, then the window its button opens.
    Opened fromSettings(const QString& page, const QString& caption,
                        const std::function<QWidget*()>& window) {
        QWidget* settings = openPreferencesAt(page);
        if (!settings) return {};
        QWidget* button = onMain([&] { return buttonIn(settings, caption); });
        clickOn([&] { return button; });
        return {settings, shownWithTheKeys(window), button};
    }

    // The window opened from the menu item, once it has the keys.
    QWidget* fromTheMenu(const char* item, const std::function<QWidget*()>& window) {
        windowkeys::giveTo(w_);
        chooseSoon(item);
        return shownWithTheKeys(window);
    }

    std::vector<Pair> pairs() {
        const auto categorySettings = [] {
            return static_cast<QWidget*>(probesteps::shownWindow<CategorySettings>());
        };
        return {
            {QStringLiteral("Playlist > Category Settings...: Category Settings over Settings"),
             [=, this]() -> Opened {
                 QWidget* sheet = fromTheMenu("PlaylistCategorySettings", categorySettings);
                 return {onMain([] { return static_cast<QWidget*>(preferences()); }), sheet};
             }},
            {QStringLiteral("Settings, the Scheduler page's Category Settings..."),
             [=, this] {
                 return fromSettings(TR::TRScheduler(), TR::TRCategorySettings_ell(),
                                     categorySettings);
             }},
            {QStringLiteral("Settings, the Advanced page's Network Settings..."),
             [this] {
                 return fromSettings(
                     prefs::pageTitle(prefs::Page::Advanced), TR::TRNetworkSettings_ell(), [] {
                         return static_cast<QWidget*>(probesteps::shownWindow<network::network1>());
                     });
             }},
            // The main window given the keys while the network window is open, and then the
            // network window again: the window manager's choice as the network window goes is
            // the main window, the one that had the keys last before it.
            {QStringLiteral("Settings, the Advanced page's Network Settings..., after the main "
                            "window had the keys"),
             [this] {
                 const auto network = [] {
                     return static_cast<QWidget*>(probesteps::shownWindow<network::network1>());
                 };
                 Opened opened = fromSettings(prefs::pageTitle(prefs::Page::Advanced),
                                              TR::TRNetworkSettings_ell(), network);
                 if (!opened.window) return opened;
                 windowkeys::giveTo(w_);
                 xdriver::xdotool({"windowactivate", "--sync", QString::number(onMain([&] {
                                       return opened.window->winId();
                                   }))});
                 opened.window = shownWithTheKeys(network);
                 return opened;
             }},
            {QStringLiteral("Settings, the Views page's Edit... (the category editor)"),
             [this] {
                 return fromSettings(prefs::pageTitle(prefs::Page::Views), TR::TREdit_ell(), [] {
                     return static_cast<QWidget*>(categorywindows::shownEditor());
                 });
             }},
            {QStringLiteral("Settings, the Events page's New Event > Adjust Master Volume"),
             [this]() -> Opened {
                 QWidget* settings = openPreferencesAt(prefs::pageTitle(prefs::Page::Events));
                 if (!settings) return {};
                 clickOn([settings] {
                     return settings->findChild<QPushButton*>(QStringLiteral("NewEvent"));
                 });
                 windowkeyssteps::chooseFromTheMenu([](const QAction& action) {
                     return action.text() == TR::TRAdjustMasterVolume();
                 });
                 return {settings, shownWithTheKeys([] {
                             return static_cast<QWidget*>(
                                 probesteps::shownWindow<AdjustVolumeDialog>());
                         })};
             }},
            // The Settings window moved aside, so that the library's first row shows beside it,
            // and that row dragged onto its list of events.
            {QStringLiteral("Settings, a library track dropped on the Events page: its event "
                            "editor"),
             [this]() -> Opened {
                 auto* settings = static_cast<prefs::PreferencesWindow*>(
                     openPreferencesAt(prefs::pageTitle(prefs::Page::Events)));
                 if (!settings) return {};
                 const QPoint from = onMain([&] {
                     const QPoint row = probesteps::rowOnScreen(*w_.cLibrary()->list(), 1);
                     const QRect frame = settings->frameGeometry();
                     settings->move(row.x() + 120, frame.top());
                     return row;
                 });
                 // Moved once the toolkit has the window manager's word of the new place.
                 waitFor([&] { return onMain([&] { return settings->x() > from.x(); }); }, 30000,
                         100);
                 const QPoint to = onMain([&] {
                     QTreeWidget* list = settings->eventsPage().EventList();
                     return list->viewport()->mapToGlobal(list->viewport()->rect().center());
                 });
                 xdriver::xdotool(xdriver::dragArgs(from, to - from));
                 return {settings, shownWithTheKeys([] {
                             return static_cast<QWidget*>(probesteps::shownWindow<EventEditor>());
                         })};
             }},
            {QStringLiteral("the Log, its Save As..."),
             [this]() -> Opened {
                 windowkeys::giveTo(w_);
                 xdriver::key(QStringLiteral("ctrl+l"));
                 logwindow::log1* log =
                     onMain([&] { return &FormLogWindow::attach(w_).logWindow(); });
                 if (!shownWithTheKeys([log] { return static_cast<QWidget*>(log); })) return {};
                 clickOn([log] { return static_cast<QWidget*>(log->saveAsButton()); });
                 return {log, shownWithTheKeys([] {
                             return static_cast<QWidget*>(
                                 probesteps::shownWindow<reports::LogSaveDialog>());
                         })};
             }},
            {QStringLiteral("Import, its Options"),
             [this]() -> Opened {
                 QWidget* import = fromTheMenu("FileImport", [] {
                     return static_cast<QWidget*>(probesteps::shownWindow<ImportWindow>());
                 });
                 if (!import) return {};
                 clickOn([import] {
                     return static_cast<QWidget*>(
                         static_cast<ImportWindow*>(import)->ShowImportOptions());
                 });
                 return {import, shownWithTheKeys([] {
                             return static_cast<QWidget*>(
                                 probesteps::shownWindow<ImportOptionsWindow>());
                         })};
             }},
            {QStringLiteral("the track editor, its colour's Set Color"),
             [this]() -> Opened {
                 windowkeyssteps::chooseTheTrack(w_);
                 chooseSoon("FileEdit");
                 auto* editor = static_cast<edit1*>(shownWithTheKeys(
                     [] { return static_cast<QWidget*>(probesteps::shownWindow<edit1>()); }));
                 if (!editor) return {};
                 clickOn([editor] { return static_cast<QWidget*>(editor->tColor); });
                 return {editor,
                         shownWithTheKeys([] { return static_cast<QWidget*>(colourPanel()); })};
             }},
            {QStringLiteral("the category editor, Set Color of a category"),
             [this]() -> Opened {
                 auto* editor = static_cast<cat1*>(fromTheMenu("FileEditCategories", [] {
                     return static_cast<QWidget*>(categorywindows::shownEditor());
                 }));
                 if (!editor) return {};
                 const auto chosen = [&] {
                     return onMain([&] { return editor->setColor()->isEnabled(); });
                 };
                 // One click, once the window manager has settled the editor: a click it has
                 // not let reach the editor would be a click lost.
                 windowkeys::takenBy(*editor);
                 const QPoint row = onMain([] {
                     QTreeWidgetItem* item = categorywindows::editorRow(QStringLiteral("Pop"));
                     return item ? categorywindows::editorRowOnScreen(item, false) : QPoint();
                 });
                 xdriver::xdotool(probesteps::clickAt(row, 1));
                 waitFor(chosen, 10000, 100);
                 clickOn([editor] { return static_cast<QWidget*>(editor->setColor()); });
                 return {editor,
                         shownWithTheKeys([] { return static_cast<QWidget*>(colourPanel()); }),
                         onMain([editor] { return static_cast<QWidget*>(editor->setColor()); })};
             }},
        };
    }

    void closedWithEscape(const Pair& pair) {
        std::printf("--- %s\n", qPrintable(pair.what));
        const Opened opened = pair.open();
        check(opened.opener != nullptr && opened.window != nullptr,
              pair.what + QStringLiteral(": the window opens with the keys"));
        if (!opened.opener || !opened.window) return cleanUp();
        const QPointer<QWidget> window = onMain([&] { return QPointer<QWidget>(opened.window); });
        // Typed once the window manager has given the window the keys the toolkit gave it.
        windowkeys::takenBy(*opened.window);
        xdriver::key(QStringLiteral("Escape"));
        const bool closed = waitFor(
            [&] { return onMain([&] { return !window || !window->isVisible(); }); }, 30000, 100);
        check(closed, pair.what + QStringLiteral(": Escape closes the window"));
        const bool keysBack = windowkeys::takenBy(*opened.opener) && onMain([&] {
                                  const QWidget* focus = QApplication::focusWidget();
                                  return focus && focus->window() == opened.opener &&
                                         (!opened.control || focus == opened.control);
                              });
        check(keysBack, pair.what + QStringLiteral(": the window that opened it has the keys, "
                                                   "on %1 (%2)")
                                        .arg(opened.control ? QStringLiteral("the button that "
                                                                             "opened it")
                                                            : QStringLiteral("one of its controls"),
                                             onMain([] { return focusSaid(); })));
        // A window run on its own (the track editor) goes with its run once it closes.
        const QPointer<QWidget> opener = onMain([&] { return QPointer<QWidget>(opened.opener); });
        xdriver::key(QStringLiteral("Escape"));
        const bool openerClosed = waitFor(
            [&] { return onMain([&] { return !opener || !opener->isVisible(); }); }, 30000, 100);
        check(openerClosed,
              pair.what + QStringLiteral(": Escape typed next closes the window that opened it"));
        cleanUp();
    }

    // Whatever a failed case left open, closed before the next.
    void cleanUp() {
        onMain([this] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            for (int i = 0; i < 4; ++i)
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window != &w_) window->close();
        });
        waitFor(
            [&] { return onMain([&] { return QApplication::activeModalWidget() == nullptr; }); },
            30000, 100);
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<OpenerKeysProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        categorywindows::writePopTones();
        return true;
    });
}
