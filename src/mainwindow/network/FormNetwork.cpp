#include "mainwindow/network/FormNetwork.h"

#include <vector>

#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuListModel.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/RemoteInsert.h"
#include "network/FTPUploadThread.h"
#include "network/network1.h"
#include "platform/Seam.h"

namespace {

using network::InsertOutcome;

ZuListModel* playlistOf(form1* w) { return w && w->cPlaylist() ? w->cPlaylist()->list() : nullptr; }

// The insert asked of the window's remote inserts, which run it at a free moment.
void requestInsert(form1* w, network::InsertReply reply,
                   std::function<InsertOutcome(form1&)> insert) {
    if (!w) return reply.done(InsertOutcome::NoPlaylist);
    w->remoteInsert().request(
        {[w, insert = std::move(insert)] { return insert(*w); }, std::move(reply)});
}

// The record as the next row, the idle deck cued with it; after the replace question when
// the idle deck's track can be heard.
InsertOutcome insertNext(form1& w, std::int64_t record, const QString& metaKey,
                         const QString& metaValue) {
    ZuListModel* list = playlistOf(&w);
    if (!list) return InsertOutcome::NoPlaylist;
    if (w.WarnReplaceBeforeInsert()) return InsertOutcome::Kept;
    list->insertRow(record, 1, false, metaKey, metaValue, false);
    list->Draw();  // the NEXT row names the track that will play
    w.cueNext(true);
    return InsertOutcome::Inserted;
}

// The phrase search: the text in quotes, its first match in the library pane's sort.
std::int64_t phraseMatch(const QString& text) {
    if (!zuDbMod::hasZuData()) return 0;
    QString phrase = text;
    phrase.remove(u'"');
    std::vector<std::int64_t> results;
    const std::int64_t count =
        zuDbMod::zuData().searchEngine(u'"' + phrase.trimmed() + u'"', results, false);
    return count < 1 || results.size() < 2 ? 0 : results[1];
}

}  // namespace

FormNetwork::FormNetwork(std::function<form1*()> window) : window_(std::move(window)) {}

FormNetwork::~FormNetwork() = default;

void FormNetwork::segue() {
    if (form1* w = window_()) w->segway_click();
}

// A break at the next position, every time, as Insert Break > Next Position puts it there.
void FormNetwork::insertBreak(network::InsertReply reply) {
    requestInsert(window_(), std::move(reply), [](form1& w) {
        return w.insertBreak(true, QString()) ? InsertOutcome::Inserted : InsertOutcome::Kept;
    });
}

// The match is looked for when the insert's turn comes, and nothing is asked without one.
void FormNetwork::insertSearch(const QString& text, network::InsertReply reply) {
    requestInsert(window_(), std::move(reply), [text](form1& w) {
        const std::int64_t record = phraseMatch(text);
        return record < 1 ? InsertOutcome::NotFound : insertNext(w, record, {}, {});
    });
}

void FormNetwork::insertCategory(const QString& category, network::InsertReply reply) {
    requestInsert(window_(), std::move(reply), [category](form1& w) {
        const std::int64_t record =
            zuDbMod::hasZuData() ? zuDbMod::zuData().shoeboxGetNextRecord(category) : 0;
        if (record < 1) return InsertOutcome::NotFound;
        return insertNext(w, record, QStringLiteral("category"), category);
    });
}

void FormNetwork::setRules(bool on) { Seam<AutomationSwitches>::get().setRulesEnabled(on); }

bool FormNetwork::rulesOn() { return Seam<AutomationSwitches>::get().RulesEnabled(); }

void FormNetwork::setAdminMode(bool on) {
    form1* w = window_();
    if (!w) return;
    w->adminmode = on;
    Menu::instance().setChecked(QStringLiteral("FileAdminMode"), on);
}

void FormNetwork::setEventsEnabled(bool on) { Seam<AutomationSwitches>::get().setEventsEnable(on); }

// The item's now-playing page is written by the play log's writer seconds after the track
// started: the files go up once it has written them, or the server would get the page of the
// track before.
void FormNetwork::uploadOutputFiles(const QString& destination, const QString& user,
                                    const QString& password) {
    const std::weak_ptr<int> alive = alive_;
    PlayLog::instance().afterQueuedWrites([this, alive, destination, user, password] {
        if (alive.lock()) uploadWrittenFiles(destination, user, password);
    });
}

// One upload thread a destination. An item that comes while the destination's upload runs
// is served by that upload: once done, it uploads the files again as they are then, so the
// server ends with the newest item's pages. Several items that come during one upload share
// that one further pass, which reads the files after all of them were written.
void FormNetwork::uploadWrittenFiles(const QString& destination, const QString& user,
                                     const QString& password) {
    Upload& upload = uploads_[destination];
    if (!upload.thread) {
        upload.thread = std::make_unique<network::FTPUploadThread>();
        QObject::connect(upload.thread.get(), &network::FTPUploadThread::done, upload.thread.get(),
                         [this, destination] {
                             catchAll("FTPUploadThread.done", [&] { uploadAgain(destination); });
                         });
    }
    upload.user = user;
    upload.password = password;
    if (upload.thread->isRunning()) {
        upload.again = true;
        return;
    }
    startUpload(destination, upload);
}

void FormNetwork::uploadAgain(const QString& destination) {
    const auto found = uploads_.find(destination);
    if (found == uploads_.end() || !found->second.again) return;
    found->second.again = false;
    startUpload(destination, found->second);
}

void FormNetwork::startUpload(const QString& destination, Upload& upload) {
    upload.thread->urls = {destination};
    upload.thread->usernames = {upload.user};
    upload.thread->passwords = {upload.password};
    upload.thread->logsFolder = encodedecode::logsFolder();
    upload.thread->Run();
}

void FormNetwork::setAtStartup(bool on) { encodedecode::setStartingup(on); }

bool FormNetwork::eventsEnabled() { return Seam<AutomationSwitches>::get().EventsEnable(); }

void FormNetwork::keepPlaylistAcross(const std::function<void()>& reload) {
    if (form1* w = window_())
        w->keepPlaylistAcrossReload(reload);
    else
        reload();
}

void FormNetwork::dbLoad() { Seam<encodedecode::LibraryService>::get().dbLoad(); }

void FormNetwork::eventsLoad() {
    Seam<encodedecode::PreferencesService>::get().eventsLoad(QString(), false);
}

void FormNetwork::redisplayLibrary() {
    Seam<encodedecode::LibraryService>::get().updateCatLists();
    Seam<encodedecode::MainWindowService>::get().displaysongs(false);
}

bool FormNetwork::saveLibrary() {
    if (!zuDbMod::hasZuData()) return false;
    zuDbMod::zuData().saveDatabase();
    return zuDbMod::zuData().lastSaveSucceeded();
}

void FormNetwork::SendMessageToGroup(int command, const QString& data) {
    network::network1::instance().AutoDiscovery1().SendMessageToGroup(command, data);
}

namespace formnetwork {

void attach(form1& window) {
    // A command of the application: it answers whichever window is in front.
    Menu::instance().commands().addApplicationHandler(
        QStringLiteral("LibraryToolsSyncNetworkedLibrary"), &window, [] {
            network::network1::instance().callSyncedToReload();
            return false;
        });
}

}  // namespace formnetwork
