#include "library/ResolvedLocations.h"

#include <QFileInfo>
#include <memory>

#include "library/zuDbData.h"
#include "platform/files/CanonicalPath.h"
#include "platform/files/ColonPath.h"

namespace {

// Kept beside the library rather than in it, so that the store's layout stays as it is; the
// library drops its own as it goes.
struct Kept {
    std::mutex guard;
    QHash<const zuDbData*, std::shared_ptr<ResolvedLocations>> byLibrary;
};
// Never destroyed: a library that lives until the program's end may still go after it.
Kept& kept() {
    static Kept* const all = new Kept;
    return *all;
}

}  // namespace

std::shared_ptr<ResolvedLocations> ResolvedLocations::of(const zuDbData& library) {
    Kept& all = kept();
    std::lock_guard lock(all.guard);
    std::shared_ptr<ResolvedLocations>& found = all.byLibrary[&library];
    if (!found) found = std::make_shared<ResolvedLocations>();
    return found;
}

void ResolvedLocations::forget(const zuDbData& library) {
    Kept& all = kept();
    std::lock_guard lock(all.guard);
    all.byLibrary.remove(&library);
}

ResolvedLocations::Index ResolvedLocations::recordLeadingTo(const zuDbData& library,
                                                            const QString& resolved) {
    if (resolved.isEmpty()) return -1;
    std::lock_guard lock(mutex_);
    readRecordsAdded(library);
    // Several records may lead to the file: the first of them in the library that still does
    // (each is checked against its location as it is now).
    Index first = -1;
    for (auto it = byResolved_.constFind(resolved);
         it != byResolved_.constEnd() && it.key() == resolved; ++it) {
        const Index record = it.value();
        if (first != -1 && record > first) continue;
        if (record <= library.recordCount() &&
            resolvedFileOf(library.filepath(record, 0)) == resolved)
            first = record;
    }
    return first;
}

void ResolvedLocations::clear(const zuDbData& library) {
    std::lock_guard lock(mutex_);
    forgetAll();
    folders_.clear();
    library.locationChanges().take(0);
}

void ResolvedLocations::forgetAll() {
    byResolved_.clear();
    ofRecord_.clear();
    read_ = 0;
}

void ResolvedLocations::readRecordsAdded(const zuDbData& library) {
    const Index count = library.recordCount();
    // Taken before the records are read: a change made while they are read is read now or
    // noted for the next look-up.
    const std::vector<Index> changed = library.locationChanges().take(count);
    if (count < read_) {
        // Fewer records than were read: the library was replaced.
        forgetAll();
    } else {
        for (const Index record : changed)
            if (record <= read_) readRecord(library, record);
    }
    for (Index record = read_ + 1; record <= count; ++record) readRecord(library, record);
    read_ = count;
}

void ResolvedLocations::readRecord(const zuDbData& library, Index record) {
    const auto before = ofRecord_.constFind(record);
    if (before != ofRecord_.constEnd()) {
        byResolved_.remove(before.value(), record);
        ofRecord_.erase(before);
    }
    const QString location = library.filepath(record, 0);
    const QString resolved = resolvedFileOf(location);
    if (resolved.isEmpty() ||
        resolved == platform::files::cleanAbsolutePath(
                        platform::files::posixPathOf(location).value_or(QString())))
        return;
    byResolved_.insert(resolved, record);
    ofRecord_.insert(record, resolved);
}

// Folders are few beside the files in them: each is resolved once. The file itself is looked
// at only to see whether it is a link.
QString ResolvedLocations::resolvedFileOf(const QString& location) {
    if (location.isEmpty() || location.contains(QLatin1String("://"))) return {};
    const std::optional<QString> posix = platform::files::posixPathOf(location);
    if (!posix) return {};
    const QString path = platform::files::cleanAbsolutePath(*posix);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0 || slash == path.size() - 1) return {};
    const QString folder = path.left(slash);
    auto known = folders_.find(folder);
    if (known == folders_.end())
        known = folders_.insert(folder, platform::files::canonicalPathOf(
                                            folder.isEmpty() ? QStringLiteral("/") : folder));
    QString file = known.value();
    if (!file.endsWith(u'/')) file += u'/';
    file += path.mid(slash + 1);
    return QFileInfo(file).isSymLink() ? platform::files::canonicalPathOf(file) : file;
}
