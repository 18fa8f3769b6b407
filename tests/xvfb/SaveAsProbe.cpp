// Save As of the saved lists in the program as main() builds it, under a real X server and a
// window manager (openbox), driven by xdotool's pointer: the Events page's Save As, the
// scheduler page's Save and the main window's Save Playlist, each pressed with the list of a
// saved file current. The save window must suggest the list by the name its lists show it
// under, and Save, then Replace in the program's question, must write that file again: the
// file read back holds what was changed, and no second file appears in any folder. Each
// window also has its name field hold the keys as it opens: a name typed at once, with no
// click, and Return save the list under that name, and nothing else is written. Run by
// run_drag.sh with --wm; exit status 0 when every list was saved where it was meant to go.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <map>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "controls/lists/listsSave.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/EventScheduler.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/events/EventsFile.h"
#include "library/events/EventsList.h"
#include "mainwindow/Program.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "platform/Seam.h"
#include "playlists/files/savelist1.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

QString dataFolder() { return QDir::homePath() + QStringLiteral("/Music/Kelvara"); }
QString eventsFolder() { return dataFolder() + QStringLiteral("/Events"); }
QString playlistsFolder() { return dataFolder() + QStringLiteral("/Playlists"); }
QString elsewhere() { return QDir::homePath() + QStringLiteral("/Shared lists"); }
QString tone(int hz) { return dataFolder() + QStringLiteral("/Music/tone%1.wav").arg(hz); }

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeEvents(const QString& path, const QString& event) {
    events::EventRow row;
    row.time = QStringLiteral("10:00");
    row.event = event;
    QString error;
    return events::saveEventsFile(path, {row}, &error);
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Every file of the folders a save may write into, with its bytes.
std::map<QString, QByteArray> filesNow() {
    std::map<QString, QByteArray> files;
    for (const QString& folder : {eventsFolder(), playlistsFolder(), elsewhere()})
        // Hidden files are the program's own (the playlist's backup), written as it likes.
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
            files[entry.absoluteFilePath()] = contents(entry.absoluteFilePath());
    return files;
}

// The names of the files a save added; empty when it added none.
QStringList added(const std::map<QString, QByteArray>& before,
                  const std::map<QString, QByteArray>& after) {
    QStringList names;
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) names << QFileInfo(path).fileName();
    return names;
}

// One saved list made current, changed and saved again with the suggested name.
struct Case {
    const char* what;
    QString own;                           // the list's file, which the save must write again
    QString shown;                         // the name its lists show, which must be suggested
    std::function<bool()> makeCurrent;     // on the main thread: the list loaded and changed
    std::function<QWidget*()> saveButton;  // on the main thread: the button that saves it
    QByteArray change;   // what the file read back holds after the save, and not before
    bool byRow = false;  // the row of `own` double-clicked in the save window in place of Save
    // Typed as the window opens, in place of the suggested name, and given with Return: the
    // list saved as the new file `own`, no question asked.
    QString typed = {};
};

// The save window shown with the keys: the list save dialog or the Save Playlist window.
QWidget* saveWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if ((dynamic_cast<savedlists::listsSave*>(top) || dynamic_cast<savelist1*>(top)) &&
            top->isVisible() && QApplication::activeWindow() == top)
            return top;
    return nullptr;
}

QLineEdit* nameField(QWidget* window) {
    return window->findChild<QLineEdit*>(QStringLiteral("listname"));
}

// The place of the list save dialog's row for `file`, on the screen; null when none.
QPoint rowOf(QWidget* window, const QString& file) {
    auto* dialog = dynamic_cast<savedlists::listsSave*>(window);
    if (!dialog) return {};
    QListWidget* rows = dialog->files();
    for (int r = 0; r < rows->count(); ++r)
        if (rows->item(r)->data(Qt::UserRole).toString() == file)
            return rows->viewport()->mapToGlobal(rows->visualItemRect(rows->item(r)).center());
    return {};
}

QWidget* saveButtonOf(QWidget* window) {
    if (auto* dialog = dynamic_cast<savedlists::listsSave*>(window)) return dialog->save();
    if (auto* playlist = dynamic_cast<savelist1*>(window)) return playlist->save();
    return nullptr;
}

// The program's question shown with the keys, and its Replace button (null when it has none:
// a refusal).
QMessageBox* shownQuestion() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && QApplication::activeWindow() == box ? box : nullptr;
}

QAbstractButton* replaceOf(QMessageBox* box) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == TR::TRReplace()) return b;
    return nullptr;
}

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

class SaveAsProbe {
  public:
    explicit SaveAsProbe(form1& w) : w_(w) {}

    int run() {
        prefs_ = onMain([] {
            auto* shell =
                dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
            return shell ? &shell->window() : nullptr;
        });
        check(prefs_ != nullptr, QStringLiteral("the preferences window is there"));
        if (!prefs_) return 1;
        for (const Case& c : cases()) save(c);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    std::vector<Case> cases() {
        events::EventsList& list = w_.eventEngine().scheduler().list();
        // An events list loaded and one of its rows changed in memory, on its page; a schedule
        // opened and a break added to it.
        const auto eventsList = [this, &list](const QString& path) {
            return [this, &list, path] {
                prefs_->showMe(TR::TREvents(), false);
                list.eventsLoad(path, false);
                if (list.rows().empty()) return false;
                list.rows().front().event = QStringLiteral("Rules Off");
                return list.eventsFile().absoluteFilePath() == path;
            };
        };
        const auto eventsSave = [this] { return prefs_->eventsPage().SaveEvents(); };
        const auto schedule = [this] {
            prefs_->showMe(TR::TRScheduler(), false);
            ::SchedulerPage* page = prefs_->scheduler().heldSchedule();
            if (!page) return false;
            page->scheduleOpen(QStringLiteral("Drive/Time"));
            page->AddBreak()->click();
            return page->saveSchedule()->isEnabled();
        };
        const auto scheduleSave = [this]() -> QWidget* {
            ::SchedulerPage* page = prefs_->scheduler().heldSchedule();
            return page ? page->saveSchedule() : nullptr;
        };
        // The playlist asked for by another spelling of its name, as a playlist's ":load" line
        // or an event may name it, and a second tone put after its track.
        const auto playlist = [this] {
            prefs_->hide();
            if (!loadNextPlaylist(QStringLiteral("rock/pop"))) return false;
            return true;
        };
        return {
            {"an events list whose name holds a \"/\"", eventsFolder() + "/Rock:Pop",
             QStringLiteral("Rock/Pop"), eventsList(eventsFolder() + "/Rock:Pop"), eventsSave,
             "Rules Off"},
            {"an events list shown by the name of another file beside it",
             eventsFolder() + "/Morning.evn", QStringLiteral("Morning"),
             eventsList(eventsFolder() + "/Morning.evn"), eventsSave, "Rules Off"},
            {"the other list of the same shown name, double-clicked in the save window",
             eventsFolder() + "/Morning", QStringLiteral("Morning"),
             eventsList(eventsFolder() + "/Morning.evn"), eventsSave, "Rules Off", true},
            {"an events list opened from another folder", elsewhere() + "/Night.evn",
             QStringLiteral("Night"), eventsList(elsewhere() + "/Night.evn"), eventsSave,
             "Rules Off"},
            {"a playlist schedule whose name holds a \"/\"", playlistsFolder() + "/Drive:Time",
             QStringLiteral("Drive/Time"), schedule, scheduleSave, "UniqueID"},
            {"a playlist loaded by another spelling of its name", playlistsFolder() + "/Rock:Pop",
             QStringLiteral("Rock/Pop"), playlist, [this]() -> QWidget* { return w_.save(); },
             "tone880"},
            {"an events list saved under a name typed as Save Event List opens",
             eventsFolder() + "/Typed Events", QStringLiteral("Morning"),
             eventsList(eventsFolder() + "/Morning.evn"), eventsSave, "Rules Off", false,
             QStringLiteral("Typed Events")},
            {"a playlist schedule saved under a name typed as its save window opens",
             playlistsFolder() + "/Typed Schedule", QStringLiteral("Drive/Time"), schedule,
             scheduleSave, "UniqueID", false, QStringLiteral("Typed Schedule")},
            {"a playlist saved under a name typed as Save Playlist opens",
             playlistsFolder() + "/Typed Playlist", QStringLiteral("Rock/Pop"), playlist,
             [this]() -> QWidget* { return w_.save(); }, "tone880", false,
             QStringLiteral("Typed Playlist")},
        };
    }

    // Waits for the playlist load to have placed its row, then puts the second tone after it.
    bool fillPlaylist() {
        const bool loaded =
            waitFor([&] { return onMain([&] { return w_.cPlaylist()->list()->listCount >= 1; }); },
                    20000, 100);
        if (!loaded) return false;
        const std::vector<std::int64_t> records = probeprogram::recordsWhere(
            1, [](const QString& name) { return name == QLatin1String("tone880.wav") ? 0 : -1; });
        probeprogram::queue(w_, records);
        return records.front() != 0;
    }

    void save(const Case& c) {
        std::printf("--- %s\n", c.what);
        const bool current = onMain(c.makeCurrent);
        const bool ready = current && (c.change != "tone880" || fillPlaylist());
        check(ready, QStringLiteral("%1: the list is current").arg(QLatin1String(c.what)));
        if (!ready) return;
        xdriver::pause(800);
        const std::map<QString, QByteArray> before = filesNow();

        QWidget* button = onMain(c.saveButton);
        xdriver::xdotool({"windowactivate", "--sync",
                          QString::number(onMain([&] { return button->window()->winId(); }))});
        xdriver::xdotool(probesteps::clickAt(onMain([&] { return centreOf(button); }), 1));
        // The list save dialog lives on the stack of its own loop: gone once it has answered.
        QPointer<QWidget> window;
        waitFor([&] { return (window = onMain(saveWindow)) != nullptr; }, 10000, 100);
        check(window != nullptr, QStringLiteral("%1: the save window comes up with the keys")
                                     .arg(QLatin1String(c.what)));
        if (!window) return;
        const QString suggested = onMain([&] { return nameField(window)->text(); });
        check(suggested == c.shown, QStringLiteral("%1: the save window suggests \"%2\" (\"%3\")")
                                        .arg(QLatin1String(c.what), c.shown, suggested));

        // Typed into or clicked once the window manager has settled the save window too.
        windowkeys::takenBy(*window);
        if (!c.typed.isEmpty()) return saveTyped(c, window, before);
        if (c.byRow) {
            const QPoint row = onMain([&] { return window ? rowOf(window, c.own) : QPoint(); });
            check(!row.isNull(), QStringLiteral("%1: the save window lists %2")
                                     .arg(QLatin1String(c.what), QFileInfo(c.own).fileName()));
            xdriver::xdotool({"mousemove", "--sync", QString::number(row.x()),
                              QString::number(row.y()), "sleep", "0.3", "click", "--repeat", "2",
                              "--delay", "120", "1"});
        } else {
            xdriver::xdotool(probesteps::clickAt(onMain([&] {
                                                     QWidget* save =
                                                         window ? saveButtonOf(window) : nullptr;
                                                     return save ? centreOf(save) : QPoint();
                                                 }),
                                                 1));
        }
        QPointer<QMessageBox> question;
        waitFor([&] { return (question = onMain(shownQuestion)) != nullptr; }, 10000, 100);
        const QPointer<QAbstractButton> replace =
            onMain([&] { return question ? replaceOf(question) : nullptr; });
        check(replace != nullptr, QStringLiteral("%1: Save asks whether to replace the list (%2)")
                                      .arg(QLatin1String(c.what), onMain([&] {
                                               return question ? question->text()
                                                               : QStringLiteral("no question");
                                           })));
        if (replace) {
            if (question) windowkeys::takenBy(*question);
            xdriver::xdotool(probesteps::clickAt(
                onMain([&] { return replace ? centreOf(replace) : QPoint(); }), 1));
        } else {
            putAway(window);
        }
        waitFor([&] { return onMain([&] { return !window || !window->isVisible(); }); }, 10000,
                100);
        waitFor([&] { return contents(c.own).contains(c.change); }, 10000, 100);

        const std::map<QString, QByteArray> after = filesNow();
        const QStringList extra = added(before, after);
        check(extra.isEmpty(), QStringLiteral("%1: no second file is written (%2)")
                                   .arg(QLatin1String(c.what), extra.join(QStringLiteral(", "))));
        check(contents(c.own).contains(c.change),
              QStringLiteral("%1: the list's own file read back holds the change")
                  .arg(QLatin1String(c.what)));
        for (const auto& [path, bytes] : before)
            if (path != c.own && after.count(path))
                check(after.at(path) == bytes,
                      QStringLiteral("%1: %2 is left as it was")
                          .arg(QLatin1String(c.what), QFileInfo(path).fileName()));
    }

    // The name typed over the whole field, with no click first, and Return: the window goes,
    // having asked nothing, and the list is in the new file alone.
    void saveTyped(const Case& c, const QPointer<QWidget>& window,
                   const std::map<QString, QByteArray>& before) {
        xdriver::key(QStringLiteral("ctrl+a"));
        xdriver::type(c.typed);
        xdriver::key(QStringLiteral("Return"));
        const bool closed = waitFor(
            [&] {
                return onMain([&] { return !window || !window->isVisible() || shownQuestion(); });
            },
            10000, 100);
        const QString asked = onMain([] {
            const QMessageBox* box = shownQuestion();
            return box ? box->text() : QString();
        });
        check(closed && asked.isEmpty(),
              QStringLiteral("%1: Return closes the window and no question stands (%2)")
                  .arg(QLatin1String(c.what), asked));
        putAway(window);
        waitFor([&] { return contents(c.own).contains(c.change); }, 10000, 100);
        check(contents(c.own).contains(c.change),
              QStringLiteral("%1: \"%2\" holds the list").arg(QLatin1String(c.what), c.typed));
        const std::map<QString, QByteArray> after = filesNow();
        const QStringList extra = added(before, after);
        check(extra == QStringList{QFileInfo(c.own).fileName()},
              QStringLiteral("%1: the typed name is the one file written (%2)")
                  .arg(QLatin1String(c.what), extra.join(QStringLiteral(", "))));
        for (const auto& [path, bytes] : before)
            check(after.count(path) && after.at(path) == bytes,
                  QStringLiteral("%1: %2 is left as it was")
                      .arg(QLatin1String(c.what), QFileInfo(path).fileName()));
    }

    // A refusal or a window left open put away for the next list.
    void putAway(const QPointer<QWidget>& window) {
        onMain([&] {
            if (QMessageBox* box = shownQuestion()) box->reject();
        });
        xdriver::pause(300);
        onMain([&] {
            if (window && window->isVisible()) window->hide();
        });
    }

    form1& w_;
    prefs::PreferencesWindow* prefs_ = nullptr;
};

// The saved lists the cases start from, written before the program starts.
bool writeTheLists() {
    bool ok = QDir().mkpath(eventsFolder()) && QDir().mkpath(playlistsFolder()) &&
              QDir().mkpath(elsewhere());
    ok = ok && writeEvents(eventsFolder() + "/Rock:Pop", QStringLiteral("Rules On"));
    ok = ok && writeEvents(eventsFolder() + "/Morning.evn", QStringLiteral("Rules On"));
    // Another list that the save window shows under the same name.
    ok = ok && writeEvents(eventsFolder() + "/Morning", QStringLiteral("Insert Break"));
    ok = ok && writeEvents(elsewhere() + "/Night.evn", QStringLiteral("Rules On"));
    ok = ok && writeText(playlistsFolder() + "/Drive:Time", ":BREAK\n" + tone(440).toUtf8() + "\n");
    ok = ok && writeText(playlistsFolder() + "/Rock:Pop", tone(440).toUtf8() + "\n");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<SaveAsProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        probeprogram::writeToneLibrary({{440, 2.0}, {880, 2.0}});
        if (writeTheLists()) return true;
        std::printf("FAILED: the saved lists could not be written\n");
        return false;
    });
}
