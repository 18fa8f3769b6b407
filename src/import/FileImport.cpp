#include "import/FileImport.h"

#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_time.h"
#include "import/FolderImportRun.h"
#include "import/FolderScan.h"
#include "import/ImportFilters.h"
#include "import/NewTrackRecord.h"
#include "library/tags/ReadTagsMod.h"
#include "library/zuDb.h"
#include "platform/media/MediaProbe.h"

namespace fileimport {

namespace {

const QStringList& defaultFilteredExtensions() {
    static const QStringList list = {"jpg", "gif", "png", "tif", "bmp", "m4r"};
    return list;
}

}  // namespace

QStringList userFilteredExtensions() {
    const QString stored = encodedecode::resRead(SettingsIds::ImportFilteredExtensions);
    if (stored.isEmpty()) return defaultFilteredExtensions();
    if (stored.compare(u"none", Qt::CaseInsensitive) == 0) return {};
    QString text = stored;
    text.remove(u'.').remove(u' ');
    return text.trimmed().split(u',');
}

bool isFilteredExtension(const QString& extension, bool builtIn) {
    return isFilteredExtension(extension, builtIn, userFilteredExtensions());
}

bool isFilteredExtension(const QString& extension, bool builtIn, const QStringList& userList) {
    return autoimport::isFilteredExtension(extension, builtIn, userList);
}

QStringList countFiles(const QString& path, const QStringList& userList,
                       const std::atomic<bool>& cancel) {
    // The folder import's walk: links never followed, each folder entered once, documents
    // told from media by their content. Empty files stay in: reading them fails, and the
    // drop reports them with the other files it could not import.
    autoimport::ScanProgress progress;
    autoimport::GatheredFiles found =
        autoimport::gatherFiles({path}, {userList, {}}, cancel, progress);
    return found.files;
}

std::optional<TrackFacts> readTrack(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == 0) return std::nullopt;
    const platform::media::ProbeResult probe = platform::media::probe(path);
    if (!probe.opened || probe.durationSeconds <= 0) return std::nullopt;
    TrackFacts facts;
    facts.path = file.absoluteFilePath();
    facts.seconds = probe.durationSeconds;
    facts.fileId = encodedecode::ZuGetFileID(file);
    ReadTagsMod::readTags(path, facts.tags);
    return facts;
}

MadeRecord makeRecord(zuDb& db, const TrackFacts& facts, const QString& category) {
    if (db.trackCount() > 0) {
        const Index existing = db.recordOfFile(QFileInfo(facts.path));
        if (existing > 0) return {existing, false};
    }
    const Index r = db.newRecord();
    if (r <= 0) return {};
    // The same record a folder import makes: tags, stored values, the options' categories;
    // its location the file's own, whatever link the drop named it by.
    TrackFacts kept = facts;
    kept.path = encodedecode::CanonicalItem(QFileInfo(facts.path)).absoluteFilePath();
    const autoimport::ImportFacts all{kept, autoimport::readStoredValues(facts.path)};
    autoimport::importAndAssignTags(db, r, all, facts.seconds, autoimport::currentFillOptions());
    // "Same as Folder" is the name of the file's folder, never a category of that name.
    const QString target = autoimport::targetCategory(category, facts.path);
    db.categories(r, 0, autoimport::withCategory(db.categories(r, 0), target));
    if (!db.categories(r, 0).isEmpty()) db.addCategory(db.categories(r, 0));
    db.libraryChanged(true);
    zuDb::lastRecordImported(r);
    return {r, true};
}

}  // namespace fileimport
