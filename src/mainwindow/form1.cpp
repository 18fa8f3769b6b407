#include "mainwindow/form1.h"

#include <QDir>
#include <QLabel>

#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/LibraryWindowServices.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

form1::form1() {
    setWindowTitle(QStringLiteral("Kelvara"));
    setCentralWidget(new QLabel(QStringLiteral("Kelvara"), this));
    resize(800, 600);
}

void form1::Open() {
    encodedecode::setStartingup(true);
    catchAll("form1.Open", [this] {
        // The one library object, before anything that reads it.
        if (!zuDbMod::hasZuData()) zuDbMod::setZuData(LibraryWindowServices::makeLibrary(this));
        encodedecode::readScrollingPreferences();
        readTagReadingSettings();
        const QString stored = encodedecode::resRead(SettingsIds::UserDataFolder);
        const QFileInfo folder =
            stored.isEmpty() ? QFileInfo() : encodedecode::ZuGetFolderItem(stored);
        // Choosing a data folder on first start is not built yet: without a stored one
        // there is no library file to load.
        if (encodedecode::isNone(folder) || !folder.isDir()) return;
        const QDir data(folder.absoluteFilePath());
        encodedecode::setLibpath(data.absolutePath());
        encodedecode::setLogsFolder(data.filePath(QStringLiteral("Logs")));
        encodedecode::setDownloadsFolder(data.filePath(QStringLiteral("Downloads")));

        encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
        wait.showme(false);
        struct HideWait {
            encodedecode::DialogService& wait;
            ~HideWait() { wait.hideme(); }
        } hide{wait};
        Seam<encodedecode::LibraryService>::get().dbLoad();
        createLogFile();
    });
    encodedecode::setStartingup(false);
}

void form1::mainloop() {
    if (inMainloop_) return;
    inMainloop_ = true;
    decks().tick();  // the segues and meters join this pass when they are built
    inMainloop_ = false;
}

void form1::addHotkey(const QString& key, std::int64_t record) {
    for (auto& entry : hotkeys_) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = record;
            return;
        }
    }
    hotkeys_.append(qMakePair(key, record));
}

void form1::removeRequests(const std::function<bool(std::int64_t)>& gone) {
    std::erase_if(requests_, [&](std::int64_t record) { return gone(record); });
}

QString form1::playOutputDevice() {
    return encodedecode::resRead(SettingsIds::PlaylistOutputDevice);
}
QString form1::cueOutputDevice() { return encodedecode::resRead(SettingsIds::CueOutputDevice); }
void form1::displaysongs(bool) {}
int form1::queueRowCount() { return static_cast<int>(queue_.size()); }

std::int64_t form1::queueRowRecord(int row) {
    return row >= 1 && row <= queueRowCount() ? queue_[static_cast<std::size_t>(row - 1)] : 0;
}

void form1::setQueueRowRecord(int row, std::int64_t record) {
    if (row >= 1 && row <= queueRowCount()) queue_[static_cast<std::size_t>(row - 1)] = record;
}

void form1::queueRemoveSelectedRows(bool byFilePath, bool) {
    if (!byFilePath) return;  // no selection in this window yet
    std::vector<std::int64_t> kept;
    for (const std::int64_t record : queue_) {
        if (record < 0 ||
            (record > 0 &&
             !Seam<encodedecode::LibraryService>::get().filepath(record, 0).isEmpty()))
            kept.push_back(record);
    }
    queue_ = std::move(kept);
}

void form1::resetLogFiles() {}
void form1::createLogFile() {}
void form1::showKelvaraPlaylists(bool) {}
