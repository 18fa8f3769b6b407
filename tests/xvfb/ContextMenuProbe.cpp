// The track rows' pop-up menus of the main window as main() builds it, under a real X server
// with a window manager (run_program.sh): for the library, the playlist and the requests
// view, a row is right-clicked with xdotool while another row is chosen, the menu must
// choose the row under the pointer and pop up, and each item it shows enabled is clicked by
// the pointer and must have the effect its row of the table names, on that row's track. An
// item shown enabled that the table does not know fails, so that a new item is given its row.
// Dialogs that wait for an answer are answered by the pointer or closed by the probe.
//
// The probe's steps run on a thread of their own: a menu or a dialog runs its own event loop
// on the main thread, and the steps go on meanwhile, reading the program's state on the main
// thread between them. Exit status 0 when every row holds.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

#include "app/KelvaraApplication.h"
#include "categories/cat1.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/history/PlayHistory.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "platform/system/FileReveal.h"
#include "support/ToneStation.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using Index = ZuList::Index;

// Runs `f` on the main thread and gives its result; the steps' thread waits for it.
template <class F>
auto onMain(F f) {
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Five tones in the library of the default data folder: enough rows for the removals.
void writeLibrary() {
    probeprogram::writeToneLibrary({{440, 6}, {550, 6}, {660, 6}, {770, 6}, {880, 6}});
}

// The files the program asked the desktop to show; the desktop is not asked.
QMutex revealedLock;
QStringList revealed;

// What a row's check is given: the window, the track under the pointer and what was so
// before the press.
struct Press {
    Press(form1& window, ZuList& shown) : w(window), list(shown) {}
    form1& w;
    ZuList& list;
    Index record = 0;
    QString title;
    QString file;
    int rowsBefore = 0;
    int requestsBefore = 0;
    QStringList revealedBefore;
    // The dialogs that asked for an answer while the press ran, by class.
    QStringList asked;
};

bool hasRecord(ZuList& list, Index record) {
    for (int row = 1; row <= list.listCount; ++row)
        if (list.recordAt(row) == record) return true;
    return false;
}

bool isRequest(const form1& w, Index record) {
    return std::count(w.requests().begin(), w.requests().end(), record) > 0;
}

template <class Window>
Window* shownWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(top); window && window->isVisible()) return window;
    return nullptr;
}

bool editorShowsTheTrack(Press& p) {
    const edit1* editor = shownWindow<edit1>();
    return editor && editor->RecordNumber == p.record;
}

bool previewPlaysTheTrack(Press& p) { return p.w.eplay > 0 && p.w.previewRecord == p.record; }

bool categoriesShowTheTrack(Press& p) {
    const cat1* editor = shownWindow<cat1>();
    return editor && editor->windowTitle() == p.title;
}

// The history window names the track in its heading.
bool historyShowsTheTrack(Press& p) {
    const PlayHistory* history = shownWindow<PlayHistory>();
    if (!history) return false;
    for (const QLabel* label : history->findChildren<QLabel*>())
        if (label->text().contains(p.title)) return true;
    return false;
}

bool desktopShownTheFile(Press& p) {
    QMutexLocker lock(&revealedLock);
    return revealed.size() > p.revealedBefore.size() &&
           QFileInfo(revealed.last()) == QFileInfo(p.file);
}

bool notedAsRequest(Press& p) {
    return p.asked.contains(QLatin1String("NoteRequestDialog")) && isRequest(p.w, p.record) &&
           int(p.w.requests().size()) == p.requestsBefore + 1;
}

// A request noted again asks for its note, and stays one request.
bool requestNoteAsked(Press& p) {
    return p.asked.contains(QLatin1String("NoteRequestDialog")) && isRequest(p.w, p.record) &&
           int(p.w.requests().size()) == p.requestsBefore;
}

bool breakInserted(Press& p) {
    return p.list.listCount == p.rowsBefore + 1 && hasRecord(p.list, -1) &&
           hasRecord(p.list, p.record);
}

bool rowRemoved(Press& p) {
    return p.list.listCount == p.rowsBefore - 1 && !hasRecord(p.list, p.record) &&
           zuDbMod::zuData().title(p.record, 0) == p.title;
}

bool requestRemoved(Press& p) {
    return !isRequest(p.w, p.record) && int(p.w.requests().size()) == p.requestsBefore - 1 &&
           p.list.listCount == p.rowsBefore - 1;
}

bool removedFromLibrary(Press& p) {
    ZuList& library = *p.w.cLibrary()->list();
    return p.asked.contains(QLatin1String("QMessageBox")) && !hasRecord(p.list, p.record) &&
           !hasRecord(library, p.record) && !isRequest(p.w, p.record);
}

// The dialog a row's press asks, and the button (by its text) the probe presses there.
struct Answer {
    const char* dialog = nullptr;
    QString (*button)(const QString&) = nullptr;
};

// One row of the table: the list, the item's name, the effect in words and its check, the
// dialog answered on the way.
struct Row {
    const char* list;
    const char* item;
    const char* what;
    bool (*effect)(Press&);
    Answer answer = {};
};

constexpr const char* kLibrary = "library";
constexpr const char* kPlaylist = "playlist";
constexpr const char* kRequests = "requests";

// Each list's rows end with Remove from Library, which takes the track away for good.
const Row kTable[] = {
    {kLibrary, "TrackEdit", "opens the track editor on the track", editorShowsTheTrack},
    {kLibrary, "TrackPreview", "previews the track", previewPlaysTheTrack},
    {kLibrary,
     "TrackNoteRequest",
     "notes the track as a request",
     notedAsRequest,
     {"NoteRequestDialog", TR::TRNote}},
    {kLibrary, "TrackEditCategories", "opens the category editor on the track",
     categoriesShowTheTrack},
    {kLibrary, "TrackShowHistory", "shows the track's play history", historyShowsTheTrack},
    {kLibrary, "TrackShowFile", "asks the desktop to show the track's file", desktopShownTheFile},
    {kLibrary,
     "TrackRemovefromLibrary",
     "removes the track from the library after asking",
     removedFromLibrary,
     {"QMessageBox", TR::TRRemove}},

    {kPlaylist, "TrackEdit", "opens the track editor on the track", editorShowsTheTrack},
    {kPlaylist, "TrackPreview", "previews the track", previewPlaysTheTrack},
    {kPlaylist,
     "TrackNoteRequest",
     "notes the track as a request",
     notedAsRequest,
     {"NoteRequestDialog", TR::TRNote}},
    {kPlaylist, "TrackEditCategories", "opens the category editor on the track",
     categoriesShowTheTrack},
    {kPlaylist, "TrackShowHistory", "shows the track's play history", historyShowsTheTrack},
    {kPlaylist, "TrackShowFile", "asks the desktop to show the track's file", desktopShownTheFile},
    {kPlaylist, "TrackInsertBreak", "inserts a break row", breakInserted},
    {kPlaylist, "TrackRemovefromPlaylist", "removes the row from the playlist", rowRemoved},
    {kPlaylist,
     "TrackRemovefromLibrary",
     "removes the track from the library after asking",
     removedFromLibrary,
     {"QMessageBox", TR::TRRemove}},

    {kRequests, "TrackEdit", "opens the track editor on the track", editorShowsTheTrack},
    {kRequests, "TrackPreview", "previews the track", previewPlaysTheTrack},
    {kRequests,
     "TrackNoteRequest",
     "asks for the request's note",
     requestNoteAsked,
     {"NoteRequestDialog", TR::TRNote}},
    {kRequests, "TrackEditCategories", "opens the category editor on the track",
     categoriesShowTheTrack},
    {kRequests, "TrackShowHistory", "shows the track's play history", historyShowsTheTrack},
    {kRequests, "TrackShowFile", "asks the desktop to show the track's file", desktopShownTheFile},
    {kRequests, "TrackRemovefromRequests", "removes the track from the requests", requestRemoved},
    {kRequests,
     "TrackRemovefromLibrary",
     "removes the track from the library after asking",
     removedFromLibrary,
     {"QMessageBox", TR::TRRemove}},
};

QString className(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }

class MenuProbe {
  public:
    explicit MenuProbe(form1& w) : w_(w) {}

    int run() {
        for (const char* list : {kLibrary, kPlaylist, kRequests}) {
            std::printf("-- the %s's rows\n", list);
            for (const Row& row : kTable)
                if (QLatin1String(row.list) == QLatin1String(list)) pressRow(row);
            reportUnknownItems(list);
        }
        onMain([&] { showRequestsView(false); });
        std::printf("%d rows held, %d failed\n", held_, failed_);
        return failed_ == 0 ? 0 : 1;
    }

  private:
    ZuList& listOf(const char* name) const {
        return QLatin1String(name) == QLatin1String(kPlaylist) ? *w_.cPlaylist()->list()
                                                               : *w_.cLibrary()->list();
    }

    void fail(const QString& what) {
        std::printf("FAILED: %s\n", qPrintable(what));
        ++failed_;
    }

    void pressRow(const Row& row) {
        const QString name =
            QStringLiteral("%1 %2").arg(QLatin1String(row.list), QLatin1String(row.item));
        if (!prepare(row.list)) return fail(name + QStringLiteral(": the list was not ready"));
        ZuList& list = listOf(row.list);
        Press press(w_, list);
        const QPoint first = onMain([&] { return probesteps::rowOnScreen(list, 1); });
        const QPoint second = onMain([&] { return probesteps::rowOnScreen(list, 2); });
        onMain([&] {
            press.record = list.recordAt(list.slotRow(2));
            press.title = zuDbMod::zuData().title(press.record, 0);
            press.file = zuDbMod::zuData().getSongFile(press.record, 0, true).absoluteFilePath();
        });
        // Another row chosen first, by the pointer.
        clickAt(first, 1);
        if (!waitFor([&] { return onMain([&] { return onlyChosen(list, 1); }); }, 5000))
            return fail(name + QStringLiteral(": the first row was not chosen by its click"));
        onMain([&] {
            press.rowsBefore = list.listCount;
            press.requestsBefore = int(w_.requests().size());
            QMutexLocker lock(&revealedLock);
            press.revealedBefore = revealed;
        });
        clickAt(second, 3);
        QPointer<QMenu> menu;
        if (!waitFor([&] { return onMain([&] { return (menu = shownMenu()) != nullptr; }); }, 8000))
            return fail(name + QStringLiteral(": no menu popped up"));
        if (!onMain(
                [&] { return onlyChosen(list, 2) && w_.currentSelectedRecord == press.record; }))
            fail(name + QStringLiteral(": the right click did not choose the row under it"));
        noteShownItems(row.list, menu);
        const auto item = onMain([&]() -> std::optional<QPoint> {
            QAction* a = menu ? menuItem(*menu, row.item) : nullptr;
            if (!a || !a->isVisible() || !a->isEnabled()) return std::nullopt;
            return menu->mapToGlobal(menu->actionGeometry(a).center());
        });
        if (!item) {
            closeAll();
            return fail(name + QStringLiteral(": the item is not shown enabled"));
        }
        clickAt(*item, 1);
        const bool held =
            waitFor([&] { return onMain([&] { return effectHeld(row, press); }); }, 12000, 100);
        if (row.answer.dialog && !press.asked.contains(QLatin1String(row.answer.dialog)))
            fail(name + QStringLiteral(": no ") + QLatin1String(row.answer.dialog) +
                 QStringLiteral(" asked"));
        std::printf("%s: %s %s\n", held ? "ok" : "FAILED", qPrintable(name), row.what);
        if (!held) onMain([&] { describe(press); });
        held ? ++held_ : ++failed_;
        closeAll();
    }

    // The row's effect, while the probe answers the row's dialog by the pointer and closes
    // any other that waits for an answer.
    bool effectHeld(const Row& row, Press& press) {
        if (row.effect(press)) return true;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return false;
        const QString kind = className(modal);
        if (!press.asked.contains(kind)) press.asked << kind;
        if (row.answer.dialog && kind == QLatin1String(row.answer.dialog)) {
            if (!answering_) pressButton(*modal, row.answer.button(QString()));
            return false;
        }
        if (row.effect(press)) return true;
        std::printf("  closed %s \"%s\"\n", qPrintable(kind), qPrintable(modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return false;
    }

    // The dialog's button of that text, pressed by the pointer (started here, carried out by
    // xdotool while the dialog waits).
    void pressButton(QWidget& dialog, const QString& text) {
        QWidget* button = nullptr;
        for (auto* b : dialog.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text().remove(u'&') == text) button = b;
        for (auto* b : dialog.findChildren<ZuPushButton*>())
            if (b->isVisible() && b->Caption() == text) button = b;
        if (!button) return;
        answering_ = true;
        const QPoint at = button->mapToGlobal(button->rect().center());
        probesteps::xdotool(
            probesteps::clickAt(at, 1), [] { return true; }, [this] { answering_ = false; });
    }

    // What a failed row's check saw.
    void describe(Press& p) {
        ZuList& library = *w_.cLibrary()->list();
        std::printf(
            "  track %lld \"%s\": %d rows, %d before; in the list %d, in the library %d, "
            "a request %d; dialogs asked: %s\n",
            static_cast<long long>(p.record), qPrintable(p.title), p.list.listCount, p.rowsBefore,
            hasRecord(p.list, p.record), hasRecord(library, p.record), isRequest(w_, p.record),
            qPrintable(p.asked.join(u',')));
    }

    static QAction* menuItem(const QMenu& menu, const char* name) {
        for (QAction* a : menu.actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }

    static QMenu* shownMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible() && !menu->actions().isEmpty() ? menu : nullptr;
    }

    // The list's one chosen row is the row in display slot `slot`.
    bool onlyChosen(ZuList& list, int slot) {
        return list.selCount == 1 && list.Selected(int(list.slotRow(slot)));
    }

    // The items the menu shows enabled in this list, kept to be checked against the table.
    void noteShownItems(const char* list, const QPointer<QMenu>& menu) {
        onMain([&] {
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                    shown_[QLatin1String(list)] << a->objectName();
        });
    }

    void reportUnknownItems(const char* list) {
        QStringList known;
        for (const Row& row : kTable)
            if (QLatin1String(row.list) == QLatin1String(list)) known << QLatin1String(row.item);
        shown_[QLatin1String(list)].removeDuplicates();
        for (const QString& item : shown_[QLatin1String(list)])
            if (!known.contains(item))
                fail(QStringLiteral("%1 %2 is shown enabled and has no row")
                         .arg(QLatin1String(list), item));
    }

    void clickAt(QPoint at, int button) {
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        pause(200);
        xdotool({"click", QString::number(button)});
    }

    // Every menu, dialog and window but the main one closed, the preview stopped.
    void closeAll() {
        waitFor([&] { return !answering_; }, 5000);
        onMain([&] {
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        waitFor(
            [&] {
                return onMain([&] {
                    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
                });
            },
            5000);
        onMain([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w_ && top->isVisible() && !top->inherits("QTipLabel")) top->close();
        });
        pause(300);
    }

    void showRequestsView(bool on) {
        if (w_.Requests2() && w_.Requests2()->value() != on) w_.requests_click();
    }

    // The list's starting place: the main window in front, the preview stopped, no request
    // but those of the requests view, the playlist queueing the library's tracks.
    bool prepare(const char* list) {
        closeAll();
        onMain([&] {
            if (FormPreviewDeck* preview = FormPreviewDeck::of(w_); preview && w_.eplay > 0)
                preview->deck().previewToggle();
            const bool requests = QLatin1String(list) == QLatin1String(kRequests);
            if (!requests || w_.requests().size() < 2) {
                showRequestsView(false);
                w_.removeRequests([](Index) { return true; });
                if (requests) {
                    ZuList& library = *w_.cLibrary()->list();
                    for (int row = 1; row <= std::min(library.listCount, 3); ++row)
                        w_.addRequest(library.recordAt(row));
                }
            }
            showRequestsView(requests);
            ZuList& playlist = *w_.cPlaylist()->list();
            if (QLatin1String(list) == QLatin1String(kPlaylist) &&
                (playlist.cueCount() < 3 || hasRecord(playlist, -1))) {
                if (playlist.cueCount() > 0) w_.clearplaylist(true, false);
                w_.addAll_click();
            }
            w_.activateWindow();
        });
        ZuList& target = listOf(list);
        return waitFor(
            [&] {
                return onMain([&] {
                    return w_.isActiveWindow() && target.isVisible() && target.listCount >= 2 &&
                           target.pitch() > 0;
                });
            },
            8000);
    }

    form1& w_;
    int held_ = 0, failed_ = 0;
    std::atomic<bool> answering_ = false;
    std::map<QString, QStringList> shown_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    writeLibrary();
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    platform::setRevealAction([](const QString& path) {
        QMutexLocker lock(&revealedLock);
        revealed << path;
        return true;
    });
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    form1& w = *window;
    int status = 1;
    QThread* steps = QThread::create([&] {
        status = MenuProbe(w).run();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
    });
    steps->start();
    app.exec();
    steps->wait();
    delete steps;
    return status;
}
