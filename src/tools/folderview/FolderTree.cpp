/*
 * Keeps the record paths in one sorted list and works out tree rows from it on demand, so no tree
 * is stored. Filling the snapshot builds two parallel lists, paths and record numbers, with an
 * empty placeholder at index 0, and sorts them together. The row builders walk the block of paths
 * that begin with a folder prefix and cut out the next name; a caller goes one level deeper by
 * passing a returned folder row's path back in. The block walk and the record lookup both depend
 * on the sorted order, so a change to the paths has to end in a sort.
 */
#include "tools/folderview/FolderTree.h"

#include <QSet>
#include <algorithm>
#include <numeric>

#include "core/encodedecode_paths.h"
#include "library/zuDbData.h"

namespace folderview {

namespace {

const QString kUrl = QStringLiteral("://");

// Field n (from 1) of the text split at the separator; empty beyond the last.
QString field(const QString& text, const QString& separator, int n) {
    // For "HD:Music:a.mp3", ":" and n = 2, from moves to 3 and the next separator is at 8, so the
    // result is "Music".
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0) return {};
        from = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

int fieldCount(const QString& text, const QString& separator) {
    // A prefix ends with its separator, so this count is also the field number of the next name
    // below it: "HD:Music:" gives 3.
    return static_cast<int>(text.count(separator)) + 1;
}

// The path before the separator that precedes the file name, or the whole path.
QString folderPart(const QString& path, const QString& separator) {
    const QString tail = separator + encodedecode::filename(path);
    const qsizetype at = path.indexOf(tail);
    return at < 0 ? path : path.left(at);
}

// The text after the prefix, up to a further occurrence of it.
QString rest(const QString& path, const QString& prefix) { return field(path, prefix, 2); }

bool matches(const QString& path, const QString& separator, const QString& search, Mode mode) {
    switch (mode) {
        case Mode::Folders:
            return folderPart(path, separator).contains(search);
        case Mode::Filenames:
            return encodedecode::filename(path).contains(search);
        case Mode::Path:
            return path.contains(search);
    }
    return false;
}

}  // namespace

Mode modeOf(const QString& text) {
    if (text == QLatin1String("Filenames")) return Mode::Filenames;
    if (text == QLatin1String("Folders")) return Mode::Folders;
    return Mode::Path;
}

QString separatorOf(const QString& text) {
    return text.contains(kUrl) ? kUrl : QStringLiteral(":");
}

bool PathSnapshot::refresh(const zuDbData& db) {
    // By the count of path writes, not their tick: a write in the tick of the last snapshot
    // would leave the snapshot without it.
    const std::int64_t writes = db.filepathWrites();
    if (taken_ && writes == lastMod_) return false;
    const std::int64_t count = db.recordCount();
    QStringList paths;
    // Record k lands at position k - 1 here, and at k once set() has put the placeholder in front,
    // which is how set() can number the records by position.
    for (std::int64_t k = 1; k <= count; ++k) paths << db.filepath(k, 0);
    set(paths);
    // Only a snapshot taken whole counts as up to date: a failure part-way retries next time.
    taken_ = true;
    // This is the count read before the paths were fetched, so a write that raises it during the
    // loop makes the next call take the snapshot again.
    lastMod_ = writes;
    return true;
}

void PathSnapshot::set(const QStringList& pathsByRecord) {
    paths_ = QStringList{QString()} + pathsByRecord;
    records_.clear();
    for (qsizetype k = 0; k < paths_.size(); ++k) records_ << QString::number(k);
    sort();
}

void PathSnapshot::blank(const std::vector<std::int64_t>& records) {
    const QSet<QString> gone = [&] {
        QSet<QString> set;
        for (const std::int64_t r : records) set.insert(QString::number(r));
        return set;
    }();
    // Entries are emptied, not erased, so both lists keep their length. Empty paths sort to the
    // front, where the row builders pass over them.
    for (qsizetype k = 1; k < paths_.size(); ++k)
        if (gone.contains(records_[k])) paths_[k].clear();
    sort();
}

std::vector<std::int64_t> PathSnapshot::recordsOf(const QString& key, bool folder) const {
    std::vector<std::int64_t> out;
    if (key.isEmpty()) return out;
    // Skips the placeholder, which belongs to no record.
    const auto first = paths_.begin() + 1;
    const auto take = [&](QStringList::const_iterator from, QStringList::const_iterator to) {
        for (auto it = from; it != to; ++it)
            out.push_back(records_[it - paths_.begin()].toLongLong());
    };
    if (!folder) {
        const auto [from, to] = std::equal_range(first, paths_.end(), key);
        take(from, to);
        return out;
    }
    // For "HD:Music:" this also finds a record stored as "HD:Music". A lone ":" is left out
    // because chopping it gives an empty key, which would match every blanked entry.
    if (key.endsWith(u':') && key.size() > 1) {
        const auto [from, to] = std::equal_range(first, paths_.end(), key.chopped(1));
        take(from, to);
    }
    // A path that starts with the key never sorts before the key itself, so the block begins at
    // the lower bound and ends at the first path without the prefix.
    auto it = std::lower_bound(first, paths_.end(), key);
    const auto from = it;
    while (it != paths_.end() && it->startsWith(key)) ++it;
    take(from, it);
    return out;
}

// Plain code-unit order: every path below one prefix lies in one block.
void PathSnapshot::sort() {
    // Sorting positions instead of the paths lets one order be applied to both lists. The sort
    // must be stable: it keeps the placeholder at index 0 ahead of blanked entries, and leaves
    // equal paths in their previous order.
    std::vector<qsizetype> order(static_cast<std::size_t>(paths_.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return paths_[a] < paths_[b]; });
    QStringList paths, records;
    for (const qsizetype k : order) {
        paths << paths_[k];
        records << records_[k];
    }
    paths_ = paths;
    records_ = records;
}

qsizetype PathSnapshot::scanStart(const QString& prefix) const {
    const qsizetype n = paths_.size() - 1;
    if (n <= 10) return 1;
    qsizetype lo = 1, hi = n;
    // Keeps lo either at 1 or on a path below the prefix, so the block cannot start before lo.
    // With 20 paths and the block starting at 12, lo goes to 10, hi to 15 and then 12, and the
    // scan starts at 5; the caller skips the few paths in between.
    while (hi - lo >= 5) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (paths_[mid] < prefix)
            lo = mid;
        else
            hi = mid;
    }
    return std::max<qsizetype>(1, lo - 5);
}

std::vector<Node> PathSnapshot::topLevel(const QString& search, Mode mode,
                                         const Expanded& expanded) const {
    std::vector<Node> rows;
    QSet<QString> seen;
    bool matched = false;
    for (qsizetype k = 1; k < paths_.size(); ++k) {
        const QString& path = paths_[k];
        const QString separator = separatorOf(path);
        const QString key = field(path, separator, 1);
        // matched is the result of the last path tested. While a key's paths fail the search, its
        // next path is tested too; after one has matched, the rest of that run is skipped, giving
        // one row.
        if (key.isEmpty() || (seen.contains(key) && matched)) continue;
        seen.insert(key);
        matched = search.isEmpty() || matches(path, separator, search, mode);
        if (!matched) continue;
        const QString prefix = key + separator;
        // A folder that is not in the remembered set counts as closed.
        rows.push_back({key, prefix, QString(), search.isEmpty() ? expanded.value(prefix) : true});
    }
    return rows;
}

void PathSnapshot::forEachUnder(const QString& prefix, const std::function<void()>& every200,
                                const Visit& visit) const {
    const QString separator = separatorOf(prefix);
    const int depth = fieldCount(prefix, separator);
    bool inBlock = false;
    for (qsizetype k = scanStart(prefix); k < paths_.size(); ++k) {
        const QString& path = paths_[k];
        if (!path.startsWith(prefix)) {
            if (inBlock) break;  // the paths under the prefix are one sorted block
            continue;
        }
        inBlock = true;
        // Goes by position in the snapshot, not by paths visited, so a short block may pass
        // without a call. The callback must not change the snapshot, because path refers into it
        // and is read afterwards.
        if (k % 200 == 0 && every200) every200();
        // Under "HD:" the path "HD:Music:a.mp3" gives the name "Music" and the child "HD:Music".
        // Under a URL scheme the separator is "://", so everything after it is normally one name
        // and slashes make no folders.
        const QString name = field(path, separator, depth);
        visit(k, name, prefix + name);
    }
}

std::vector<Node> PathSnapshot::children(const QString& prefix, const Expanded& expanded,
                                         const std::function<void()>& every200) const {
    std::vector<Node> rows;
    const QString separator = separatorOf(prefix);
    QSet<QString> seen;
    forEachUnder(prefix, every200, [&](qsizetype k, const QString& name, const QString& child) {
        if (seen.contains(child)) return;
        seen.insert(child);
        // The child equals the whole path only when nothing follows the name, which makes it a
        // file. An empty name means the path is the prefix itself, and that gets no row.
        if (child == paths_[k]) {
            if (!name.isEmpty()) rows.push_back({name, paths_[k], records_[k], false});
        } else {
            const QString folder = child + separator;
            rows.push_back({name, folder, QString(), expanded.value(folder)});
        }
    });
    return rows;
}

std::vector<Node> PathSnapshot::filteredChildren(const QString& prefix, const QString& search,
                                                 Mode mode,
                                                 const std::function<void()>& every200) const {
    std::vector<Node> rows;
    const QString separator = separatorOf(prefix);
    QSet<QString> folders;
    forEachUnder(prefix, every200, [&](qsizetype k, const QString& name, const QString& child) {
        const QString& path = paths_[k];
        const bool isFile = child == path;
        bool kept = false;
        switch (mode) {
            case Mode::Folders:
                // Tests the whole folder part, including the prefix, so folders below a matching
                // one stay listed. Files are not shown in this mode.
                kept = !isFile && folderPart(path, separator).contains(search);
                break;
            case Mode::Filenames:
                kept = encodedecode::filename(path).contains(search);
                break;
            case Mode::Path:
                // Only the part below the prefix counts, so a match in a parent folder's name does
                // not keep its children.
                kept = rest(path, prefix).contains(search);
                break;
        }
        if (!kept) return;
        if (isFile) {
            if (!name.isEmpty()) rows.push_back({name, path, records_[k], false});
            return;
        }
        // The row is added at the first kept path of the folder; later ones can only turn it to
        // open.
        if (!folders.contains(child)) {
            folders.insert(child);
            rows.push_back({name, child + separator, QString(), false});
        }
        bool expand = false;
        switch (mode) {
            case Mode::Folders:
                // A folder below this one matches: open it on the way there.
                expand = folderPart(rest(path, child + separator), separator).contains(search);
                break;
            case Mode::Filenames:
                expand = true;
                break;
            case Mode::Path:
                // Searching for "Music", "HD:Music:a.mp3" leaves ":a.mp3" here, so the folder is
                // listed but stays closed; a match further down would open it.
                expand = rest(path, child).contains(search);
                break;
        }
        // The last row is this path's folder, because all paths below one folder are adjacent in
        // the sorted list and no other row can come between them.
        if (expand && !rows.back().open) rows.back().open = true;
    });
    return rows;
}

QString footerCaption(int folders, int files) {
    const int items = folders + files;
    // Zero takes the plural: one folder and no files gives "1 item (1 folder, 0 files)".
    return QStringLiteral("%1 %2 (%3 %4, %5 %6)")
        .arg(items)
        .arg(items == 1 ? QStringLiteral("item") : QStringLiteral("items"))
        .arg(folders)
        .arg(folders == 1 ? QStringLiteral("folder") : QStringLiteral("folders"))
        .arg(files)
        .arg(files == 1 ? QStringLiteral("file") : QStringLiteral("files"));
}

}  // namespace folderview
