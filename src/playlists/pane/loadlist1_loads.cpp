// Loading from the pane: the footer's Open, Prefix and Req buttons over the shown preview,
// the loads by name that other parts of the program ask for, and the end of a preview load.
// Every load goes through the one playlist load runner; a load asked for while another runs
// waits behind it, so nothing here stops a load of someone else.
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "controls/ZuListBox.h"
#include "core/CatchAll.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "platform/system/MachineIdentity.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "playlists/pane/loadlist1.h"

namespace {

// This machine's backup when there is one, else the newest of any machine's (the first met
// of equal times); empty when there is none.
QString newestAmbientBackup(const QString& folder, const QString& own) {
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(own)).isFile()) return dir.filePath(own);
    QString newest;
    QDateTime newestTime;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        if (!entry.fileName().contains(QLatin1String(".Ambient Backup"))) continue;
        if (newest.isEmpty() || entry.lastModified() > newestTime) {
            newest = entry.filePath();
            newestTime = entry.lastModified();
        }
    }
    return newest;
}

void clearSelection(ZuListBox* list) {
    const QSignalBlocker quiet(list);
    list->setListIndex(-1);
}

}  // namespace

bool OpenPlaylistControl::busy() const {
    return loadingNewPreview || reader_->running() || pendingPreviews_ > 0;
}

// A click while the preview is still being prepared is kept and carried out once the
// preview is shown; a new selection forgets it, and so does leaving the pane before then.
void OpenPlaylistControl::deferOrRun(const char* action, void (OpenPlaylistControl::*run)()) {
    if (busy()) {
        actionWhenThreadsFinish = QLatin1String(action);
        return;
    }
    (this->*run)();
}

void OpenPlaylistControl::load_MouseUp() {
    deferOrRun("load", &OpenPlaylistControl::replaceWithPreview);
}

void OpenPlaylistControl::replaceWithPreview() { host_.replaceWithPreview(previewPlaylistName); }

void OpenPlaylistControl::Prefix_MouseUp() {
    if (host_.optionHeld()) {
        if (busy()) {
            actionWhenThreadsFinish = QStringLiteral("append");
            return;
        }
        host_.appendPreview();
        return;
    }
    deferOrRun("prefix", &OpenPlaylistControl::prefixPreview);
}

void OpenPlaylistControl::prefixPreview() { host_.prefixPreview(); }

// Req waits for the preview like Open and Prefix, so the requests never get a part of it.
void OpenPlaylistControl::loadtoreq_MouseUp() {
    const bool add = host_.optionHeld();
    if (busy()) {
        actionWhenThreadsFinish = add ? QStringLiteral("addreq") : QStringLiteral("req");
        return;
    }
    loadToRequests(!add);
}

void OpenPlaylistControl::loadToRequests(bool clearList) {
    catchAll(
        clearList ? "OpenPlaylistControl.loadtoreq_click" : "OpenPlaylistControl.addtoreq_click",
        [&] {
            PlaylistLoadRequest request;
            request.options.destination = PlaylistDestination::toRequests;
            request.options.clearList = clearList;
            request.playlistName = previewPlaylistName;
            request.items = plistMeta;
            host_.loads().setPlaylistsFolder(host_.playlistsFolder());
            host_.loads().load(std::move(request));
        });
}

void OpenPlaylistControl::startPreviewLoad() {
    PlaylistLoadRequest request;
    request.options.destination = PlaylistDestination::toPreview;
    request.options.clearList = true;
    request.playlistName = previewPlaylistName;
    request.items = plistMeta;
    ++pendingPreviews_;
    host_.loads().setPlaylistsFolder(host_.playlistsFolder());
    host_.loads().load(std::move(request));
}

// Only the last preview asked for is shown and acted on; the ones it replaced end unseen.
void OpenPlaylistControl::previewLoadEnded(PlaylistDestination destination) {
    if (destination == PlaylistDestination::toAmbient) {
        host_.ambientRowsLoaded(host_.loads().preview());
        return;
    }
    if (destination != PlaylistDestination::toPreview || pendingPreviews_ == 0) return;
    if (--pendingPreviews_ > 0) return;
    preview_ = host_.loads().preview();
    loadingNewPreview = false;
    // A button pressed while the preview was read acts on the preview once it is shown. When
    // the pane was left meanwhile, the left pane holds other rows (the whole library): the
    // press is forgotten, as a new selection forgets it, rather than load those rows.
    if (!host_.showingPlaylists()) {
        actionWhenThreadsFinish.clear();
        return;
    }
    displayLoadedPreview();
    performPendingAction();
}

void OpenPlaylistControl::performPendingAction() {
    const QString action = std::exchange(actionWhenThreadsFinish, QString());
    if (action == QLatin1String("load")) replaceWithPreview();
    if (action == QLatin1String("prefix")) prefixPreview();
    if (action == QLatin1String("append")) host_.appendPreview();
    if (action == QLatin1String("req")) loadToRequests(true);
    if (action == QLatin1String("addreq")) loadToRequests(false);
}

// Loads the saved playlist that the main window's loadnext names. The load runs behind any
// other and this returns at once: a load asked for from inside the main loop (the next
// playlist at a segue) must not hold up the loop's fades and segue tests.
void OpenPlaylistControl::loadWithBlocking(bool clearList, bool insertAtTop, bool randomize,
                                           const QString& useMetaKey, const QString& useMetaValue) {
    catchAll("OpenPlaylistControl.loadWithBlocking", [&] {
        clearSelection(files_);
        clearSelection(files1_);
        const QString name = host_.loadnext();
        if (!name.isEmpty()) {
            PlaylistLoadOptions options;
            options.destination = PlaylistDestination::toPlaylist;
            options.clearList = clearList;
            options.insertAtTop = insertAtTop;
            options.randomize = randomize;
            options.useMetaKey = useMetaKey;
            options.useMetaValue = useMetaValue;
            options.doNotLog = DoNotLogOpenedPlaylist;
            // A file that is missing or unreadable is reported, and loadnext emptied, by the
            // runner.
            host_.loads().setPlaylistsFolder(host_.playlistsFolder());
            host_.loads().loadNamed(name, options);
        }
        previewPlaylistName.clear();
    });
}

QString OpenPlaylistControl::ambientBackupName() const {
    const QByteArray digest =
        QCryptographicHash::hash(platform::machineId(), QCryptographicHash::Md5).toHex();
    return QStringLiteral(".Ambient Backup ") + QString::fromLatin1(digest);
}

// Without a name: this machine's ambient backup, else the newest of any machine (the first
// met of equal times). A named file that is missing or unreadable is reported by the runner
// and loads nothing here; the event that starts an ambient playlist has emptied the ambient
// playlist before it asks (Form1Events::startAmbient), so that one is left empty.
void OpenPlaylistControl::LoadAmbientPlaylist(const QString& given) {
    catchAll("OpenPlaylistControl.LoadAmbientPlaylist", [&] {
        const QString folder = host_.playlistsFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
        PlaylistLoadOptions options;
        options.destination = PlaylistDestination::toAmbient;
        options.clearList = true;
        if (!given.isEmpty()) {
            clearSelection(files_);
            clearSelection(files1_);
            host_.loads().setPlaylistsFolder(folder);
            host_.loads().loadNamed(given, options);
            return;
        }
        const QString path = newestAmbientBackup(folder, ambientBackupName());
        if (path.isEmpty()) return;
        PlaylistFileContents contents = readPlaylistFile(path);
        if (!contents.opened) {
            host_.reportLine(QStringLiteral("Error: ") + contents.error);
            return;
        }
        clearSelection(files_);
        clearSelection(files1_);
        host_.loads().load({options, QFileInfo(path).fileName(), std::move(contents.items)});
    });
}
