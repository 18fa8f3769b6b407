#include "mainwindow/drops/FormDrops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "categories/CatBrowserControl.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuListServices.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "import/DropReport.h"
#include "import/ImportProgressWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "platform/Seam.h"

FormDrops& FormDrops::attach(form1& window) {
    FormDrops* drops = of(window);
    if (!drops) drops = new FormDrops(window);
    // The window may ask for its library list before its panes exist: what was not wired
    // yet is wired on a later call.
    drops->connectDrops();
    return *drops;
}

FormDrops* FormDrops::of(const form1& window) {
    return window.findChild<FormDrops*>(QString(), Qt::FindDirectChildrenOnly);
}

FormDrops::FormDrops(form1& window)
    : QObject(&window),
      w_(window),
      libraryList_(*this, {window.catnum, catnumOLD_, window.sortLib}),
      playlistDrop_(*this),
      droppedFiles_(*this, window.DropFolderItemsList) {}

void FormDrops::registerPlaylistPane() {
    catchAll("form1.cPlaylist.Open", [&] {
        cPlaylistControl* pane = w_.cPlaylist();
        if (!pane) return;
        pane->kselIndex = 2;
        pane->list()->isPlaylist = true;
        pane->list()->dragType = QStringLiteral("play");
        pane->listFiltered()->dragType = QStringLiteral("play");
        // Files come as "path" (the file managers' URI list); the ambient video kind is
        // not taken, and there is no music application to drag from here.
        pane->list()->acceptedDragTypes = {QStringLiteral("play"), QStringLiteral("song"),
                                           QStringLiteral("plst"), QStringLiteral("path")};
        pane->listFiltered()->acceptedDragTypes = {QStringLiteral("song"), QStringLiteral("plst")};
        pane->setViewName(TR::TRPlaylist());
    });
}

void FormDrops::connectDrops() {
    if (!paneWired_ && w_.cPlaylist()) {
        paneWired_ = true;
        registerPlaylistPane();
        cPlaylistControl* pane = w_.cPlaylist();
        // The lists' own drop events come first: they tell where the pointer was.
        playlistList_ = pane->list();
        filteredList_ = pane->listFiltered();
        playlistList_->installEventFilter(this);
        filteredList_->installEventFilter(this);
        connect(pane, &cPlaylistControl::DropObject, this,
                [this](const QMimeData* data, ZuList* list) {
                    if (data && list) playlistDrop_.dropped(*list, *data, dropY_);
                });
    }
    if (!windowWired_ && w_.DropImportTimer()) {
        windowWired_ = true;
        w_.setAcceptDrops(true);
        w_.installEventFilter(this);
        connect(w_.DropImportTimer(), &Timer::Action, this,
                [this] { droppedFiles_.DropImportTimer_Action(); });
    }
}

// Only drag events are looked at, so that nothing here touches the window while it is
// being destroyed (its last events still pass this filter).
bool FormDrops::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Drop && type != QEvent::DragEnter) return false;
    return catchAll(
        "form1.DropObject",
        [&] {
            if (watched == playlistList_.data() || watched == filteredList_.data()) {
                if (type == QEvent::Drop && playlistList_) {
                    const auto* drop = static_cast<QDropEvent*>(event);
                    auto* list = static_cast<QWidget*>(watched);
                    const QPoint global = list->mapToGlobal(drop->position().toPoint());
                    dropY_ = playlistList_->mapFromGlobal(global).y();
                }
                return false;
            }
            return watched == &w_ && windowDrop(*event);
        },
        false);
}

// The window itself takes every drag of files, also one a control over it refused (a deck
// refuses nothing it can load); a drop on it queues its files for the dropped-file import and
// adds nothing to the playlist. A drag of anything else is refused, so that its source is
// told so: taken, it was dropped and nothing came of it.
bool FormDrops::windowDrop(QEvent& event) {
    if (event.type() != QEvent::DragEnter && event.type() != QEvent::Drop) return false;
    auto& drag = static_cast<QDropEvent&>(event);
    QList<QFileInfo> files;
    for (const QString& file : ZuListDrag::localFiles(*drag.mimeData())) files << QFileInfo(file);
    if (files.isEmpty()) {
        drag.ignore();
        return true;
    }
    drag.acceptProposedAction();
    if (event.type() == QEvent::Drop) {
        w_.raise();
        w_.activateWindow();
        droppedFiles_.queueFiles(files);
    }
    return true;
}

// ---- The library list ----

cPlaylistControl* FormDrops::libraryPane() { return w_.cLibrary(); }
zuDb* FormDrops::library() { return zuDbMod::hasZuData() ? &zuDbMod::zuData() : nullptr; }

// The category browser's ticked categories, its Any/All choice and its media toggles.
CategoryBrowserState FormDrops::categoryBrowser() const {
    CategoryBrowserState state;
    state.multiOr = !w_.CatBrowserMutliSelMatchAll;
    if (const CatBrowserControl* browser = w_.CatBrowser) {
        state.catpopsel = browser->catpopsel;
        state.multiOr = browser->multiOr()->isChecked();
        state.includeAudio = browser->includeAudio()->Value();
        state.includeVideo = browser->includeVideo()->Value();
    }
    return state;
}

void FormDrops::repeatGlobalFind() {
    if (FormLibraryPanes* panes = FormLibraryPanes::of(w_)) panes->find().findGlobal({}, true);
}

// ---- Drops on the playlist ----

void FormDrops::mainloop() { w_.mainloop(); }

bool FormDrops::adminGate() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

// The playlist's replace warning: a move that takes the idle deck's row away asks first while
// that deck can be heard.
bool FormDrops::warnReplacePlaying() { return w_.WarnReplacePlaying(false); }

// The playlist's own Add: the library pane's selection at the end, with its category, a
// single track's file looked for, and the added tracks taken off the requests.
void FormDrops::addLibrarySelection() { w_.add_click(); }

// Insert before the row the drop selected.
void FormDrops::insertLibrarySelection() { w_.insert_click(false); }

PlaylistDropHost::Index FormDrops::resolveLocation(const QString& location) {
    if (!zuDbMod::hasZuData()) return 0;
    return zuDbMod::zuData().resolvePlaylistRecord(QString(), location, QString(), true, true,
                                                   false);
}

PlaylistDropHost::Index FormDrops::recordCount() {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().recordCount() : 0;
}

void FormDrops::flashPlaylist() { Seam<ZuListHost>::get().selectButtFlash(1, QString(), true); }

// The pane's filtered view follows rows that arrived after the drop itself.
void FormDrops::rowsPlacedLater() {
    cPlaylistControl* pane = w_.cPlaylist();
    if (pane && pane->listFilteredVisible()) pane->Find(QString(), QStringLiteral("refresh"));
}

void FormDrops::showDropReport(const QString& text, bool importRan) {
    report1& window = report1::instance();
    window.hide();
    if (!importRan) window.tbox()->clear();
    window.appendText(text);
    window.fadeIn();
}

// The import windows' shared progress window.
autoimport::ImportProgress* FormDrops::importProgress() {
    return &FormImport::attach(w_).progressWindow();
}

// ---- The dropped-file import ----

void FormDrops::restartCountdown() {
    if (Timer* timer = w_.DropImportTimer()) timer->Reset();
}

void FormDrops::showSummary(const QString& text) {
    Seam<encodedecode::AlertService>::get().dialog(text);
}

void FormDrops::reportFailed(const QStringList& names) {
    showDropReport(dropreport::text({}, names), true);
}
