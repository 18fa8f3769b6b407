// After a question asked from a window other than the main window closes, the keys are back
// with the window that asked, on the program as main() builds it under a real X server and a
// window manager (openbox), driven by xdotool's pointer and keys: each window opened as the
// operator opens it, the question asked from it as the operator asks it and answered by its
// key; the window that asked must become the toolkit's focus window again, and its own closing
// key, typed next with no click, must close it.
// Run by run_drag.sh with --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <vector>

#include "categories/cat1.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "editor/edit1.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/WindowKeysSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using windowkeyssteps::chooseSoon;
using windowkeyssteps::clickOn;
using windowkeyssteps::focusWindowTitle;
using windowkeyssteps::hasTheKeyboard;
using windowkeyssteps::preferences;
using windowkeyssteps::shownWithTheKeys;
using xdriver::waitFor;

// The question on the screen with the keys, or null.
QWidget* questionShown() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && hasTheKeyboard(modal) ? modal : nullptr;
}

// The question asked over `window`, other than `before`, once it shows with the keys; null
// after 10 s.
QPointer<QWidget> questionOver(const QWidget* window, const QWidget* before = nullptr) {
    QPointer<QWidget> question;
    waitFor(
        [&] {
            question = onMain([&]() -> QPointer<QWidget> {
                QWidget* asked = questionShown();
                return asked != window && asked != before ? asked : nullptr;
            });
            return question != nullptr;
        },
        10000, 100);
    return question;
}

// The shown window that holds the program, of the class.
template <class Window>
QWidget* heldBy() {
    return dynamic_cast<Window*>(QApplication::activeModalWidget());
}

// A question asked from a window, answered by a key.
struct Asking {
    QString what;
    std::function<QWidget*()> open;     // opens the window; it, once shown with the keys
    std::function<void(QWidget*)> ask;  // asks the question from it
    QString answer;                     // the key that answers the question
    QString closeKey;                   // the window's own closing key
};

class QuestionKeysProbe {
  public:
    explicit QuestionKeysProbe(form1& w) : w_(w) {}

    int run() {
        onMain([] { windowkeyssteps::writeTodaysPlay(); });
        for (const Asking& asking : askings()) askedFrom(asking);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    logwindow::log1& log() { return FormLogWindow::attach(w_).logWindow(); }

    // The item of the open pop-up menu named `item`, chosen by a click.
    static bool chooseFromTheMenu(const char* item) {
        return windowkeyssteps::chooseFromTheMenu(
            [item](const QAction& action) { return action.objectName() == QLatin1String(item); });
    }

    // A right click on the log's first row, and the item chosen from its menu.
    void fromTheLogRowMenu(const char* item) {
        const QPoint row = onMain([&] {
            logwindow::LogListView* list = log().logbox();
            const QRect cell = list->visualRect(list->model()->index(0, 1));
            return list->viewport()->mapToGlobal(cell.center());
        });
        xdriver::xdotool(probesteps::clickAt(row, 3));
        check(chooseFromTheMenu(item), QStringLiteral("the log row's menu offers ") + item);
    }

    std::vector<Asking> askings() {
        const QString esc = QStringLiteral("Escape"), ret = QStringLiteral("Return");
        const auto openLog = [this] {
            windowkeys::giveTo(w_);
            xdriver::key(QStringLiteral("ctrl+l"));
            return shownWithTheKeys(
                [this]() -> QWidget* { return log().model()->rowCount() > 0 ? &log() : nullptr; });
        };
        const auto openEditor = [this] {
            windowkeyssteps::chooseTheTrack(w_);
            chooseSoon("FileEdit");
            return shownWithTheKeys([] { return heldBy<edit1>(); });
        };
        return {
            {QStringLiteral("the log, its row's Remove from Library"), openLog,
             [this](QWidget*) { fromTheLogRowMenu("TrackRemovefromLibrary"); }, esc, esc},
            {QStringLiteral("the log, the track editor from its row's Edit"), openLog,
             [this](QWidget*) { fromTheLogRowMenu("TrackEdit"); }, esc, esc},
            {QStringLiteral("Settings, the Events page's Open"),
             [this] { return windowkeyssteps::openPreferencesAt(w_, TR::TREvents()); },
             [this](QWidget* window) {
                 clickOn([window] {
                     return window->findChild<QPushButton*>(QStringLiteral("OpenList"));
                 });
             },
             esc, esc},
            {QStringLiteral("Settings, the scheduler's Open"),
             [this] { return windowkeyssteps::openPreferencesAt(w_, TR::TRScheduler()); },
             [this](QWidget*) {
                 clickOn([]() -> QWidget* {
                     ::SchedulerPage* page = preferences()->scheduler().heldSchedule();
                     return page ? page->openSchedule() : nullptr;
                 });
             },
             esc, esc},
            // A change to the schedule left unsaved: Open asks whether to save it, Don't Save,
            // and the schedules to open are asked for next.
            {QStringLiteral("Settings, the scheduler's Open of another schedule after Don't Save"),
             [this] {
                 QWidget* window = windowkeyssteps::openPreferencesAt(w_, TR::TRScheduler());
                 onMain([] {
                     ::SchedulerPage* page = preferences()->scheduler().heldSchedule();
                     page->scheduleOpen(QStringLiteral("Drive"));
                     page->AddBreak()->click();
                 });
                 return window;
             },
             [this](QWidget* window) {
                 clickOn([]() -> QWidget* {
                     return preferences()->scheduler().heldSchedule()->openSchedule();
                 });
                 const QPointer<QWidget> saveQuestion = questionOver(window);
                 check(saveQuestion != nullptr,
                       QStringLiteral("the scheduler asks whether to save its change"));
                 if (!saveQuestion) return;
                 windowkeys::takenBy(*saveQuestion);
                 clickOn([saveQuestion]() -> QWidget* {
                     if (saveQuestion)
                         for (QAbstractButton* b : saveQuestion->findChildren<QAbstractButton*>())
                             if (b->isVisible() && b->text() == TR::TRDontSave()) return b;
                     return nullptr;
                 });
                 // The schedules to open asked for in its place.
                 questionOver(window, saveQuestion);
             },
             esc, esc},
            {QStringLiteral("the track editor, Browse for its file"), openEditor,
             [this](QWidget* window) {
                 // The page that shows the track's file.
                 onMain([window] {
                     auto* setFile = window->findChild<QPushButton*>(QStringLiteral("setFile"));
                     auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("TabPanel1"));
                     for (QWidget* p = setFile; pages && p; p = p->parentWidget())
                         if (p->parentWidget() == pages) {
                             if (auto* tabs = window->findChild<QTabBar*>())
                                 tabs->setCurrentIndex(pages->indexOf(p));
                             pages->setCurrentWidget(p);
                         }
                 });
                 clickOn([window] {
                     return window->findChild<QPushButton*>(QStringLiteral("setFile"));
                 });
             },
             esc, esc},
            // The key given to the first pad, then to the second: the question whether it
            // moves to the second.
            {QStringLiteral("Hot Keys, Set Key of a key another pad has"),
             [this] {
                 windowkeys::giveTo(w_);
                 chooseSoon("PlaybackSoundEffects");
                 return shownWithTheKeys([this]() -> QWidget* {
                     SoundEffects& pads = FormSoundEffects::of(w_)->pads();
                     return pads.ListBox1()->RowCount() > 1 ? &pads : nullptr;
                 });
             },
             [this](QWidget* window) {
                 SoundEffects& pads = FormSoundEffects::of(w_)->pads();
                 for (int row : {0, 1}) {
                     onMain([&] { pads.ListBox1()->setListIndex(row); });
                     clickOn([&] { return pads.setkeybutt(); });
                     const QPointer<QWidget> asked = questionOver(window);
                     check(asked != nullptr, QStringLiteral("Hot Keys: Set Key asks for the key"));
                     if (asked) windowkeys::takenBy(*asked);
                     xdriver::key(QStringLiteral("F7"));
                     if (row == 0) windowkeys::takenBy(*window);
                 }
             },
             esc, esc},
            // Two questions one after the other: the name, then that the category is there.
            {QStringLiteral("the category editor, Add of a category it has"),
             [this] {
                 windowkeys::giveTo(w_);
                 chooseSoon("FileEditCategories");
                 return shownWithTheKeys([] { return heldBy<cat1>(); });
             },
             [this](QWidget* window) {
                 clickOn(
                     [window] { return window->findChild<QWidget*>(QStringLiteral("addCat")); });
                 const QPointer<QWidget> name = questionOver(window);
                 check(name != nullptr,
                       QStringLiteral("the category editor's Add asks for the name"));
                 if (name) windowkeys::takenBy(*name);
                 // A category the editor lists (below its first row, which stands for none).
                 QString existing;
                 waitFor(
                     [&] {
                         existing = onMain([&] {
                             QTreeWidget* names = static_cast<cat1*>(window)->catsel();
                             return names->topLevelItemCount() > 1 ? names->topLevelItem(1)->text(0)
                                                                   : QString();
                         });
                         return !existing.isEmpty();
                     },
                     10000, 100);
                 check(!existing.isEmpty(), QStringLiteral("the category editor lists a category"));
                 xdriver::type(existing);
                 const bool typed = waitFor(
                     [&] {
                         return onMain([&] {
                             auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                             return field && field->text() == existing;
                         });
                     },
                     30000, 100);
                 check(
                     typed,
                     QStringLiteral("the category editor: the name \"%1\" is typed").arg(existing));
                 xdriver::key(QStringLiteral("Return"));
                 waitFor([&] { return onMain([&] { return questionShown() == window; }); }, 2000,
                         100);
             },
             ret, esc},
        };
    }

    void askedFrom(const Asking& asking) {
        std::printf("--- %s\n", qPrintable(asking.what));
        QWidget* window = asking.open();
        check(window != nullptr, asking.what + QStringLiteral(": the window opens with the keys"));
        if (!window) return;
        asking.ask(window);
        const QPointer<QWidget> question = questionOver(window);
        check(question != nullptr, asking.what + QStringLiteral(": the question shows"));
        if (!question) return;
        // Answered once the window manager has given the question the keys too.
        windowkeys::takenBy(*question);
        xdriver::key(asking.answer);
        const bool answered =
            waitFor([&] { return onMain([&] { return !question || !question->isVisible(); }); },
                    30000, 100);
        check(answered, asking.what + QStringLiteral(": ") + asking.answer +
                            QStringLiteral(" answers the question"));
        const bool keysBack = windowkeys::takenBy(*window);
        check(keysBack, asking.what + QStringLiteral(": the window that asked has the keys (the "
                                                     "focus window: %1)")
                                          .arg(onMain([] { return focusWindowTitle(); })));
        // A window run on its own (the track editor) goes with its run once it closes.
        QPointer<QWidget> asker = onMain([&] { return QPointer<QWidget>(window); });
        xdriver::key(asking.closeKey);
        const bool closed = waitFor(
            [&] { return onMain([&] { return !asker || !asker->isVisible(); }); }, 30000, 100);
        check(closed, asking.what + QStringLiteral(": ") + asking.closeKey +
                          QStringLiteral(" typed next closes the window"));
        if (!closed)
            onMain([&] {
                if (asker) asker->close();
            });
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<QuestionKeysProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        // The tones are sound effects, for the Hot Keys window's list, and the library's
        // category list holds the category, for the category editor's list. The editor lists
        // that list, and a category that only the records carry comes into it by a full scan
        // of the library alone, which the start runs only when its sample of the tracks finds
        // a file moved or replaced: of two tracks the sample takes none at all when its random
        // start falls on the last.
        probeprogram::writeToneLibrary({{440, 2.0}, {550, 2.0}},
                                       [](zuDb& db, std::int64_t r, std::size_t i) {
                                           db.categories(r, 0, QStringLiteral("Sound Effects"));
                                           if (i == 0)
                                               db.addCategory(QStringLiteral("Sound Effects"));
                                       });
        const QString playlists = QDir::homePath() + QStringLiteral("/Music/Kelvara/Playlists");
        QDir().mkpath(playlists);
        QFile schedule(playlists + QStringLiteral("/Drive"));
        return schedule.open(QIODevice::WriteOnly) && schedule.write(":BREAK\n") > 0;
    });
}
