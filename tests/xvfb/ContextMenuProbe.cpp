// The track rows' pop-up menus of the main window as main() builds it, under a real X server
// with a window manager (run_program.sh): for the library, the playlist, the requests view,
// the ambient video list (its rows brought in by its own button and Add All), the log
// window's list (today's plays of three tracks) and the folders view (the tones' folder
// opened), a row is right-clicked with xdotool while another row is chosen, the menu must
// choose the row under the pointer and pop up, and each item it shows enabled is clicked by
// the pointer and must have the effect its row of the table names, on that row's track. An
// item shown enabled that the table does not know fails, so that a new item is given its row.
// Preview is pressed twice in each list: with nothing previewing it previews the row; while
// the chosen row previews, the right click moves the preview to the row under the pointer and
// Preview stops it, as the Preview button does. Dialogs that wait for an answer are answered
// by the pointer or closed by the probe.
//
// The probe's steps run on a thread of their own: a menu or a dialog runs its own event loop
// on the main thread, and the steps go on meanwhile, reading the program's state on the main
// thread between them. Exit status 0 when every row holds. KELVARA_MENU_LISTS, when set, names
// the lists gone through (comma separated, "log,folders"), for many runs of a few rows.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QTableView>
#include <QThread>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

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
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/system/FileReveal.h"
#include "support/ToneStation.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"
#include "xvfb/PaneSwitch.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using Index = ZuList::Index;

using probesteps::onMain;

// Nine tones in the library of the default data folder: enough rows for the removals, one in
// each list.
void writeLibrary() {
    probeprogram::writeToneLibrary({{440, 6},
                                    {550, 6},
                                    {660, 6},
                                    {770, 6},
                                    {880, 6},
                                    {990, 6},
                                    {1100, 6},
                                    {1210, 6},
                                    {1320, 6}});
}

// The files the program asked the desktop to show; the desktop is not asked.
QMutex revealedLock;
QStringList revealed;

bool hasRecord(ZuList& list, Index record) {
    for (int row = 1; row <= list.listCount; ++row)
        if (list.recordAt(row) == record) return true;
    return false;
}

// The rows of a list as the probe reads and points at them; a slot is a row's place on
// screen, counted from 1 at the top. Main thread.
class ShownRows {
  public:
    virtual ~ShownRows() = default;
    virtual QWidget& widget() = 0;
    virtual int count() = 0;
    virtual Index recordAt(int slot) = 0;
    virtual QPoint onScreen(int slot) = 0;
    // The row in `slot` is the one chosen.
    virtual bool onlyChosen(int slot) = 0;
    virtual bool holds(Index record) = 0;
};

class TrackRows final : public ShownRows {
  public:
    explicit TrackRows(ZuList& list) : list_(list) {}
    QWidget& widget() override { return list_; }
    int count() override { return list_.pitch() > 0 ? list_.listCount : 0; }
    Index recordAt(int slot) override { return list_.recordAt(list_.slotRow(slot)); }
    QPoint onScreen(int slot) override { return probesteps::rowOnScreen(list_, slot); }
    bool onlyChosen(int slot) override {
        return list_.selCount == 1 && list_.Selected(int(list_.slotRow(slot)));
    }
    bool holds(Index record) override { return hasRecord(list_, record); }

  private:
    ZuList& list_;
};

class AmbientRows final : public ShownRows {
  public:
    explicit AmbientRows(AmbientListBox& list) : list_(list) {}
    QWidget& widget() override { return list_; }
    int count() override { return list_.RowCount(); }
    Index recordAt(int slot) override { return record(row(slot)); }
    QPoint onScreen(int slot) override {
        const QRect cell =
            list_.visualRect(list_.model()->index(row(slot), AmbientPlaylistControl::TitleCell));
        return list_.viewport()->mapToGlobal(cell.center());
    }
    bool onlyChosen(int slot) override {
        return list_.selectionModel()->selectedRows().size() == 1 && list_.Selected(row(slot));
    }
    bool holds(Index r) override {
        for (int i = 0; i < list_.RowCount(); ++i)
            if (record(i) == r) return true;
        return false;
    }

  private:
    int row(int slot) const { return list_.ScrollPosition() + slot - 1; }
    Index record(int row) const {
        return AmbientPlaylistControl::leadingNumber(
            list_.Cell(row, AmbientPlaylistControl::RecordCell));
    }
    AmbientListBox& list_;
};

// The log window's list, scrolled to its top.
class LogRows final : public ShownRows {
  public:
    explicit LogRows(logwindow::log1& log) : log_(log) {}
    QWidget& widget() override { return *log_.logbox(); }
    int count() override { return log_.model()->rowCount(); }
    Index recordAt(int slot) override { return log_.model()->recordOf(slot - 1); }
    QPoint onScreen(int slot) override {
        QTableView& view = *log_.logbox();
        const QRect cell = view.visualRect(view.model()->index(slot - 1, logwindow::ColTitle));
        return view.viewport()->mapToGlobal(cell.center());
    }
    bool onlyChosen(int slot) override {
        const QModelIndexList rows = log_.logbox()->selectionModel()->selectedRows();
        return rows.size() == 1 && rows.first().row() == slot - 1;
    }
    bool holds(Index record) override {
        for (int row = 0; row < count(); ++row)
            if (log_.model()->recordOf(row) == record) return true;
        return false;
    }

  private:
    logwindow::log1& log_;
};

// The folders view's file rows in the order shown, each folder above them opened.
class FolderRows final : public ShownRows {
  public:
    explicit FolderRows(folderViewControl& pane) : pane_(pane) {}
    QWidget& widget() override { return *pane_.list(); }
    int count() override { return int(files().size()); }
    Index recordAt(int slot) override {
        QTreeWidgetItem* row = file(slot);
        return row ? folderViewControl::recordOf(row) : 0;
    }
    QPoint onScreen(int slot) override {
        QTreeWidget& list = *pane_.list();
        QTreeWidgetItem* row = file(slot);
        if (!row) return {};
        list.scrollToItem(row);
        return list.viewport()->mapToGlobal(list.visualItemRect(row).center());
    }
    bool onlyChosen(int slot) override {
        const QList<QTreeWidgetItem*> chosen = pane_.list()->selectedItems();
        return chosen.size() == 1 && chosen.first() == file(slot);
    }
    bool holds(Index record) override {
        for (QTreeWidgetItem* row : files())
            if (folderViewControl::recordOf(row) == record) return true;
        return false;
    }

  private:
    std::vector<QTreeWidgetItem*> files() {
        std::vector<QTreeWidgetItem*> rows;
        for (QTreeWidgetItemIterator it(pane_.list(), QTreeWidgetItemIterator::NotHidden); *it;
             ++it) {
            bool shown = true;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                shown = shown && up->isExpanded();
            if (shown && !folderview::tagOf(*it).isEmpty()) rows.push_back(*it);
        }
        return rows;
    }
    QTreeWidgetItem* file(int slot) {
        const std::vector<QTreeWidgetItem*> rows = files();
        return slot >= 1 && slot <= int(rows.size()) ? rows[std::size_t(slot - 1)] : nullptr;
    }
    folderViewControl& pane_;
};

// Today's log gets plays of these tracks, a minute apart, the last a minute ago.
void writeTodaysPlays(const std::vector<Index>& records) {
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(QDir(encodedecode::logsFolder()).filePath(playlog::dayFileName(now.date())));
    if (!file.open(QIODevice::Append)) return;
    for (std::size_t i = 0; i < records.size(); ++i)
        file.write(playlog::trackLine(now.addSecs(60 * (qint64(i) - qint64(records.size()))),
                                      playlog::trackValues(zuDbMod::zuData(), records[i]))
                       .toUtf8() +
                   '\n');
}

// What a row's check is given: the window, the track under the pointer and what was so
// before the press.
struct Press {
    Press(form1& window, ShownRows& shown) : w(window), rows(shown) {}
    form1& w;
    ShownRows& rows;
    Index record = 0;
    QString title;
    QString file;
    int rowsBefore = 0;
    int leftRowsBefore = 0;
    int requestsBefore = 0;
    QStringList revealedBefore;
    // The dialogs that asked for an answer while the press ran, by class.
    QStringList asked;
};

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

// Nothing previews, and the strip shows it.
bool previewStopped(Press& p) { return p.w.eplay == 0 && !p.w.previewbutt()->value(); }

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
    return p.rows.count() == p.rowsBefore + 1 && p.rows.holds(-1) && p.rows.holds(p.record);
}

bool rowRemoved(Press& p) {
    return p.rows.count() == p.rowsBefore - 1 && !p.rows.holds(p.record) &&
           zuDbMod::zuData().title(p.record, 0) == p.title;
}

bool requestsViewOn(const form1& w) { return w.Requests2() && w.Requests2()->value(); }

// The track is no request, and the requests view, when it shows, lost its row.
bool requestRemoved(Press& p) {
    const int leftRows = p.w.cLibrary()->list()->listCount;
    return !isRequest(p.w, p.record) && int(p.w.requests().size()) == p.requestsBefore - 1 &&
           leftRows == p.leftRowsBefore - (requestsViewOn(p.w) ? 1 : 0);
}

// The record is cleared and no track list of the window holds it.
bool removedFromLibrary(Press& p) {
    ZuList& library = *p.w.cLibrary()->list();
    ZuList& playlist = *p.w.cPlaylist()->list();
    return p.asked.contains(QLatin1String("QMessageBox")) &&
           zuDbMod::zuData().filepath(p.record, 0).isEmpty() && !hasRecord(library, p.record) &&
           !hasRecord(playlist, p.record) && !isRequest(p.w, p.record);
}

// The dialog a row's press asks, and the button (by its text) the probe presses there.
struct Answer {
    const char* dialog = nullptr;
    QString (*button)(const QString&) = nullptr;
};

// One row of the table: the list, the item's name, the effect in words and its check, the
// dialog answered on the way, whether the track under the pointer (and the row chosen
// before it) are made requests first, and whether the row chosen first previews.
struct Row {
    const char* list;
    const char* item;
    const char* what;
    bool (*effect)(Press&);
    Answer answer = {};
    bool requested = false;
    bool previewing = false;
};

constexpr const char* kLibrary = "library";
constexpr const char* kPlaylist = "playlist";
constexpr const char* kRequests = "requests";
constexpr const char* kAmbient = "ambient";
constexpr const char* kLog = "log";
constexpr const char* kFolders = "folders";

// The items whose effect is one in every list: the track editor, the preview, the category
// editor, the play history and the file shown, and Remove from Library, which takes the
// track away for good and so ends each list's rows. `list` is filled in for each list.
const Row kEdit = {nullptr, "TrackEdit", "opens the track editor on the track",
                   editorShowsTheTrack};
const Row kPreview = {nullptr, "TrackPreview", "previews the track", previewPlaysTheTrack};
const Row kPreviewStops = {
    nullptr, "TrackPreview", "stops the preview of another track", previewStopped, {}, false, true};
const Row kNoted = {nullptr,
                    "TrackNoteRequest",
                    "notes the track as a request",
                    notedAsRequest,
                    {"NoteRequestDialog", TR::TRNote}};
const Row kEditCategories = {nullptr, "TrackEditCategories",
                             "opens the category editor on the track", categoriesShowTheTrack};
const Row kShowHistory = {nullptr, "TrackShowHistory", "shows the track's play history",
                          historyShowsTheTrack};
const Row kShowFile = {nullptr, "TrackShowFile", "asks the desktop to show the track's file",
                       desktopShownTheFile};
const Row kRemoveFromLibrary = {nullptr,
                                "TrackRemovefromLibrary",
                                "removes the track from the library after asking",
                                removedFromLibrary,
                                {"QMessageBox", TR::TRRemove}};

// Each list's rows in its menu's order: the items every list has, its Note Request, and the
// items of its own before Remove from Library.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = [] {
        const auto listRows = [](const char* list, const Row& note, std::vector<Row> own) {
            std::vector<Row> rows = {kEdit,           kPreview,     kPreviewStops, note,
                                     kEditCategories, kShowHistory, kShowFile};
            rows.insert(rows.end(), own.begin(), own.end());
            rows.push_back(kRemoveFromLibrary);
            for (Row& row : rows) row.list = list;
            return rows;
        };
        const Row asked = {nullptr,
                           "TrackNoteRequest",
                           "asks for the request's note",
                           requestNoteAsked,
                           {"NoteRequestDialog", TR::TRNote}};
        std::vector<Row> all;
        for (const std::vector<Row>& list : {
                 listRows(kLibrary, kNoted, {}),
                 listRows(kPlaylist, kNoted,
                          {{nullptr, "TrackInsertBreak", "inserts a break row", breakInserted},
                           {nullptr, "TrackRemovefromPlaylist", "removes the row from the playlist",
                            rowRemoved}}),
                 listRows(kRequests, asked,
                          {{nullptr, "TrackRemovefromRequests",
                            "removes the track from the requests", requestRemoved}}),
                 listRows(kAmbient, kNoted,
                          {{nullptr,
                            "TrackRemovefromRequests",
                            "takes the track off the requests",
                            requestRemoved,
                            {},
                            true}}),
                 listRows(kLog, kNoted,
                          {{nullptr,
                            "TrackRemovefromRequests",
                            "takes the track off the requests",
                            requestRemoved,
                            {},
                            true}}),
                 listRows(kFolders, kNoted, {}),
             })
            all.insert(all.end(), list.begin(), list.end());
        return all;
    }();
    return rows;
}

QString className(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }

class MenuProbe {
  public:
    explicit MenuProbe(form1& w) : w_(w) {}

    int run() {
        const QStringList only =
            qEnvironmentVariable("KELVARA_MENU_LISTS").split(u',', Qt::SkipEmptyParts);
        for (const char* list : {kLibrary, kPlaylist, kRequests, kAmbient, kLog, kFolders}) {
            if (!only.isEmpty() && !only.contains(QLatin1String(list))) continue;
            std::printf("-- the %s's rows\n", list);
            for (const Row& row : table())
                if (QLatin1String(row.list) == QLatin1String(list)) pressRow(row);
            reportUnknownItems(list);
        }
        onMain([&] { showRequestsView(false); });
        std::printf("%d rows held, %d failed\n", held_, failed_);
        return failed_ == 0 ? 0 : 1;
    }

  private:
    static bool is(const char* list, const char* name) {
        return QLatin1String(list) == QLatin1String(name);
    }

    AmbientPlaylistControl& ambient() const { return FormAmbient::of(w_)->pane(); }

    ShownRows& rowsOf(const char* name) {
        if (is(name, kAmbient)) return ambientRows_;
        if (is(name, kLog)) return logRows_;
        if (is(name, kFolders)) return folderRows_;
        return is(name, kPlaylist) ? playlistRows_ : libraryRows_;
    }

    void fail(const QString& what) {
        std::printf("FAILED: %s\n", qPrintable(what));
        ++failed_;
    }

    void pressRow(const Row& row) {
        const QString name =
            QStringLiteral("%1 %2").arg(QLatin1String(row.list), QLatin1String(row.item));
        if (!prepare(row.list)) return fail(name + QStringLiteral(": the list was not ready"));
        ShownRows& list = rowsOf(row.list);
        Press press(w_, list);
        const QPoint first = onMain([&] { return list.onScreen(1); });
        const QPoint second = onMain([&] { return list.onScreen(2); });
        onMain([&] {
            press.record = list.recordAt(2);
            press.title = zuDbMod::zuData().title(press.record, 0);
            press.file = zuDbMod::zuData().getSongFile(press.record, 0, true).absoluteFilePath();
            if (row.requested)
                for (const Index r : {list.recordAt(1), press.record})
                    if (!isRequest(w_, r)) w_.addRequest(r);
        });
        // Another row chosen first, by the pointer.
        clickAt(first, 1);
        if (!waitFor([&] { return onMain([&] { return list.onlyChosen(1); }); }, 30000))
            return fail(name + QStringLiteral(": the first row was not chosen by its click"));
        if (row.previewing && !previewTheChosenRow(list))
            return fail(name + QStringLiteral(": the chosen row's preview did not start"));
        onMain([&] {
            press.rowsBefore = list.count();
            press.leftRowsBefore = w_.cLibrary()->list()->listCount;
            press.requestsBefore = int(w_.requests().size());
            QMutexLocker lock(&revealedLock);
            press.revealedBefore = revealed;
        });
        clickAt(second, 3);
        QPointer<QMenu> menu;
        if (!waitFor([&] { return onMain([&] { return (menu = shownMenu()) != nullptr; }); },
                     30000))
            return fail(name + QStringLiteral(": no menu popped up"));
        if (!onMain([&] { return list.onlyChosen(2) && w_.currentSelectedRecord == press.record; }))
            fail(name + QStringLiteral(": the right click did not choose the row under it"));
        // The preview follows the choice, as a left click's does; it is not stopped.
        if (row.previewing &&
            !waitFor([&] { return onMain([&] { return previewPlaysTheTrack(press); }); }, 30000))
            fail(name + QStringLiteral(": the right click did not move the preview to its row "
                                       "(eplay %1, previewing %2)")
                            .arg(onMain([&] { return w_.eplay; }))
                            .arg(onMain([&] { return w_.previewRecord; })));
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
        const auto* box = qobject_cast<QMessageBox*>(modal);
        std::printf("  closed %s \"%s\"%s\n", qPrintable(kind), qPrintable(modal->windowTitle()),
                    box ? qPrintable(QStringLiteral(": ") + box->text()) : "");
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
            "a request %d (%d requests, %d before); dialogs asked: %s\n",
            static_cast<long long>(p.record), qPrintable(p.title), p.rows.count(), p.rowsBefore,
            p.rows.holds(p.record), hasRecord(library, p.record), isRequest(w_, p.record),
            int(w_.requests().size()), p.requestsBefore, qPrintable(p.asked.join(u',')));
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
        for (const Row& row : table())
            if (QLatin1String(row.list) == QLatin1String(list)) known << QLatin1String(row.item);
        shown_[QLatin1String(list)].removeDuplicates();
        for (const QString& item : shown_[QLatin1String(list)])
            if (!known.contains(item))
                fail(QStringLiteral("%1 %2 is shown enabled and has no row")
                         .arg(QLatin1String(list), item));
    }

    // The chosen row previewing, as the Preview button starts it; the strip shows it.
    bool previewTheChosenRow(ShownRows& list) {
        const Index chosen = onMain([&] { return list.recordAt(1); });
        onMain([&] {
            if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) preview->deck().previewToggle();
        });
        return waitFor(
            [&] {
                return onMain([&] {
                    return w_.eplay > 0 && w_.previewRecord == chosen && w_.previewbutt()->value();
                });
            },
            30000);
    }

    void clickAt(QPoint at, int button) {
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        pause(200);
        xdotool({"click", QString::number(button)});
    }

    // Every menu, dialog and window but the main one closed, the preview stopped.
    void closeAll() {
        waitFor([&] { return !answering_; }, 30000);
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
            30000);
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
        });
        // The list's window given the keys, and the window manager's and the toolkit's word on
        // them waited for: right after the other windows closed, the window manager hands the
        // keys on in its own time, on a busy machine seconds later.
        QWidget& front = is(list, kLog) ? static_cast<QWidget&>(log_) : w_;
        if (is(list, kLog)) showLogRows();
        if (!windowkeys::giveTo(front)) return false;
        if (is(list, kAmbient) && !showAmbientRows()) return false;
        if (is(list, kFolders) && !showFolderRows()) return false;
        ShownRows& target = rowsOf(list);
        const auto filled = [&] {
            return onMain([&] { return target.widget().isVisible() && target.count() >= 2; });
        };
        if (waitFor(filled, 30000)) return true;
        std::printf("  the list shows %d rows (visible: %d)\n",
                    onMain([&] { return target.count(); }),
                    onMain([&] { return target.widget().isVisible(); }));
        return false;
    }

    // The ambient list shown by its button and, when it holds fewer than two rows, given the
    // library's tracks by Add All (which fills the ambient list while it shows), both pressed
    // by the pointer; the pane has slid into its place when it returns.
    bool showAmbientRows() {
        const auto press = [&](ZuButtonMod::ZuButton* (form1::*button)() const) {
            clickAt(onMain([&] {
                        ZuButtonMod::ZuButton* b = (w_.*button)();
                        return b->mapToGlobal(b->rect().center());
                    }),
                    1);
        };
        if (!onMain([&] { return ambientShown(); })) {
            // The panes take no new view within a moment of the last change (the requests
            // view's, say).
            paneswitch::waitForTheNextSwitch(w_);
            press(&form1::avViewButt);
        }
        if (!waitFor([&] { return onMain([&] { return ambientShown() && ambientSettled(); }); },
                     30000, 200)) {
            std::printf("  the ambient pane did not show (view %s)\n",
                        qPrintable(onMain([&] { return w_.currentViewRight; })));
            return false;
        }
        if (onMain([&] { return ambient().avList()->RowCount(); }) < 2) {
            press(&form1::addall);
            if (!waitFor(
                    [&] { return onMain([&] { return ambient().avList()->RowCount(); }) >= 2; },
                    30000))
                return false;
        }
        return true;
    }

    // The log window with today's plays, opened as Show Log opens it.
    void showLogRows() {
        onMain([&] {
            // Three tracks the library still holds: the other lists took some away.
            ZuList& library = *w_.cLibrary()->list();
            if (!logWritten_)
                writeTodaysPlays({library.recordAt(1), library.recordAt(2), library.recordAt(3)});
            logWritten_ = true;
            if (!log_.isVisible()) FormLogWindow::attach(w_).log_click();
        });
    }

    // The folders view in the left pane, the folders down to the tones' opened, its rows clear
    // of anything over them (the pane's slide has ended).
    bool showFolderRows() {
        const QString folder = onMain([&] {
            const QString file = zuDbMod::zuData().filepath(w_.cLibrary()->list()->recordAt(1), 0);
            return file.left(file.lastIndexOf(u':') + 1);
        });
        folderViewControl& pane = *w_.folderView;
        QTreeWidget& list = *pane.list();
        // A switch so soon after the last one of either pane is refused: asked once the
        // panes' guard lets the next one through.
        if (!onMain([&] { return list.isVisible(); })) {
            paneswitch::waitForTheNextSwitch(w_);
            onMain([&] {
                FormLibraryPanes::of(w_)->swapLeftDisplay(QString::fromLatin1(kFolders), true,
                                                          false);
            });
        }
        const bool shown = waitFor(
            [&] {
                return onMain([&] { return list.isVisible() && list.topLevelItemCount() > 0; });
            },
            30000, 100);
        if (!shown) {
            std::printf("  the folders view did not show (view %s)\n",
                        qPrintable(onMain([&] { return w_.currentView; })));
            return false;
        }
        onMain([&] {
            for (QTreeWidgetItemIterator it(&list); *it; ++it)
                if (folder.startsWith((*it)->data(0, folderview::kPathRole).toString()) &&
                    folderview::tagOf(*it).isEmpty())
                    (*it)->setExpanded(true);
        });
        const auto clear = [&](int slot) {
            QWidget* port = list.viewport();
            const QPoint at = folderRows_.onScreen(slot);
            return !at.isNull() && w_.childAt(w_.mapFromGlobal(at)) == port;
        };
        return waitFor(
            [&] {
                return onMain([&] { return folderRows_.count() >= 2 && clear(1) && clear(2); });
            },
            30000, 200);
    }

    bool ambientShown() const {
        return w_.currentViewRight.compare(QLatin1String(kAmbient), Qt::CaseInsensitive) == 0 &&
               ambient().avList()->isVisible();
    }

    // The pane holds still between two looks: its slide is over.
    bool ambientSettled() {
        const QRect now(ambient().mapToGlobal(QPoint()), ambient().size());
        const bool still = now == ambientPlace_ && now.width() > 100;
        ambientPlace_ = now;
        return still;
    }

    form1& w_;
    TrackRows libraryRows_{*w_.cLibrary()->list()};
    TrackRows playlistRows_{*w_.cPlaylist()->list()};
    AmbientRows ambientRows_{*FormAmbient::of(w_)->pane().avList()};
    logwindow::log1& log_ = FormLogWindow::attach(w_).logWindow();
    LogRows logRows_{log_};
    FolderRows folderRows_{*w_.folderView};
    bool logWritten_ = false;
    QRect ambientPlace_;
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
    probeprogram::nameTheProgram();
    platform::setRevealActionForTesting([](const QString& path) {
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
