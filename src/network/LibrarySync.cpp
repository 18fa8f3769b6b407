/*
 * Keeps stations that share one library in step, over the messages of AutoDiscovery1. The asking
 * side saves the library, tells its synced peers to reload and ticks off their confirmations in
 * awaiting_ until the list is empty or reloadErrorTimeOut_ fires. The asked side reloads from a
 * timer through LibraryReloadTarget and confirms afterwards. The remaining methods supply the
 * station's name and a fingerprint of its library file.
 */
#include "network/LibrarySync.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseLocation.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "library/zuDb_fileSupport.h"
#include "network/LibraryReloadTarget.h"
#include "platform/Seam.h"

namespace network {

void reloadSharedLibrary(LibraryReloadTarget& target) {
    target.setAtStartup(true);
    const bool events = target.eventsEnabled();
    target.setEventsEnabled(false);
    // Restores the events switch and the start-up flag if a step below throws; otherwise a failed
    // reload would leave events off. done is set last, so a throw from redisplayLibrary is covered
    // too.
    struct PutBack {
        LibraryReloadTarget& target;
        bool events;
        bool done = false;
        ~PutBack() {
            if (done) return;
            target.setEventsEnabled(events);
            target.setAtStartup(false);
        }
    } putBack{target, events};
    target.keepPlaylistAcross([&] {
        target.dbLoad();
        target.eventsLoad();
    });
    // Events go back on while the start-up flag is still set, so this switch writes no play-log
    // line.
    target.setEventsEnabled(events);
    target.redisplayLibrary();
    target.setAtStartup(false);
    putBack.done = true;
}

LibrarySync::LibrarySync(LibraryReloadTarget* target, QObject* parent)
    : QObject(parent), AutoDiscovery1(*this), target_(target) {
    reloadLibTimer_.setSingleShot(true);
    // With a zero interval the reload runs from the event loop, after the code that asked for it
    // has returned.
    reloadLibTimer_.setInterval(0);
    connect(&reloadLibTimer_, &QTimer::timeout, this, [this] {
        catchAll("network1.reloadLibTimer.Action", [this] { reloadLibTimer_Action(); });
    });
    reloadErrorTimeOut_.setSingleShot(true);
    reloadErrorTimeOut_.setInterval(kReloadErrorTimeOutMs);
    connect(&reloadErrorTimeOut_, &QTimer::timeout, this, [this] {
        catchAll("network1.reloadErrorTimeOut.Action", [this] { reloadTimedOut(); });
    });
    connect(&AutoDiscovery1, &AutoDiscovery::reloadConfirmed, this, [this](const QString& id) {
        catchAll("network1.AutoDiscovery1.reloaded", [&] { reloadConfirmed(id); });
    });
}

// A target given to the constructor takes precedence over the program-wide one.
LibraryReloadTarget& LibrarySync::target() {
    return target_ ? *target_ : Seam<LibraryReloadTarget>::get();
}

bool LibrarySync::initAuto(const AutoDiscovery::Options& options, QString* error) {
    // The name and the query go out only after a successful start; on failure nothing is sent.
    if (!AutoDiscovery1.start(options, error)) return false;
    AutoDiscovery1.SendMessageToGroup(sync::kNameAnnounce, systemName());
    AutoDiscovery1.SendMessageToGroup(sync::kWhoSharesMyLibrary, QString());
    return true;
}

void LibrarySync::callSyncedToReload() {
    // Saved before anyone is told, since the peers read the shared file again; a failed save asks
    // nobody to reload.
    if (!target().saveLibrary()) return;  // the save said why
    const QList<AutoDiscovery::Member> peers = AutoDiscovery1.syncedPeers();
    if (peers.isEmpty()) {
        Seam<encodedecode::AlertService>::get().dialog(TR::TRThereAreNoOtherSystemsOnlineToSync_());
        return;
    }
    // A second call starts the list afresh, and the timer below starts over with it.
    awaiting_.clear();
    for (const AutoDiscovery::Member& peer : peers)
        awaiting_.append({peer.id, peer.name.isEmpty() ? peer.id : peer.name});
    Seam<encodedecode::DialogService>::get().showme(false);
    AutoDiscovery1.SendMessageToGroup(sync::kReload, QString());
    AutoDiscovery1.SendMessageToGroup(sync::kReloadSafety, QString());
    reloadErrorTimeOut_.start();
}

void LibrarySync::reloadConfirmed(const QString& memberId) {
    if (!reloadErrorTimeOut_.isActive()) return;  // an answer after the time-out
    // A repeated or unknown id removes nothing. With A and B awaited, two answers from A still
    // leave B, and only B's answer brings the success message.
    awaiting_.removeIf([&](const auto& peer) { return peer.first == memberId; });
    if (!awaiting_.isEmpty()) return;
    reloadErrorTimeOut_.stop();
    Seam<encodedecode::DialogService>::get().hideme();
    Seam<encodedecode::AlertService>::get().dialog(
        TR::TRAllSystemsSharingThisLibraryWereSyncedSuccessfully_());
}

void LibrarySync::reloadTimedOut() {
    Seam<encodedecode::DialogService>::get().hideme();
    if (awaiting_.isEmpty()) return;
    QStringList names;
    // The list is emptied as it is read, so these names are reported once; a peer without a name
    // shows its id.
    for (const auto& peer : std::exchange(awaiting_, {})) names << peer.second;
    Seam<encodedecode::AlertService>::get().dialog(
        TR::TRAPossibleProblemHasOccuredSyncingTheSystems_TheFollowingDidNotRespondYet_() +
        QStringLiteral("\n\n") + names.join(u'\r'));
}

void LibrarySync::reloadLibTimer_Action() {
    reloadSharedLibrary(target());
    // Confirmed only after the reload returns: if it throws, neither the confirmation nor
    // reloaded() is sent.
    AutoDiscovery1.confirmReload();
    emit reloaded();
}

QString LibrarySync::systemName() {
    if (systemNameSource) return systemNameSource();
    return encodedecode::resRead(SettingsIds::SystemName).trimmed();
}

QByteArray LibrarySync::libraryFingerprint() {
    return fingerprintSource ? fingerprintSource() : dataFolderFingerprint();
}

QByteArray LibrarySync::dataFolderFingerprint() {
    const QString folder = libraryfile::libraryFolder();
    if (folder.isEmpty()) return {};
    const libraryfile::DatabaseLocation where = libraryfile::locateDatabase(folder);
    const QFileInfo file(where.path());
    if (!file.exists()) return {};
    // Made of the folder's own name, the size and the modification time in whole seconds, for
    // example "Music", 2048 and 1700000000 on three lines. The full path is left out, so stations
    // reaching the same folder by different paths can still match. No folder or no file gives an
    // empty fingerprint.
    return QDir(folder).dirName().toUtf8() + '\n' + QByteArray::number(file.size()) + '\n' +
           QByteArray::number(file.lastModified().toSecsSinceEpoch());
}

void LibrarySync::olderVersionLinked() {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().saveLibraryWithEmptyFields(true);
}

// Asking again before the timer fires restarts it, so several requests in a row end in one reload.
void LibrarySync::reloadAsked() { reloadLibTimer_.start(); }

}  // namespace network
