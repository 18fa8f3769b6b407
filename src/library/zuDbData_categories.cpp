// A record's categories (column 6), the shared-library change log and the category table's
// names and colours.
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "library/zuDbData.h"
#include "platform/TimeSource.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderMaking.h"

namespace {

constexpr int kCategories = 6;

QString joinSorted(QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names.join(u'/');
}

QString foldedName(const QString& name) { return name.toCaseFolded(); }

}  // namespace

QString zuDbData::categories(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    QString text = rec(index).song[kCategories];
    text.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (text.endsWith(u'/')) text.chop(1);
    return text;
}

void zuDbData::categories(Index index, std::int64_t sortMode, const QString& value) {
    QString uniqueID, path;
    {
        WriteLock lock(*this);
        if (!resolve(index, sortMode)) return;
        Record& r = rec(index);
        if (r.song[kCategories].compare(value, Qt::CaseInsensitive) == 0) return;
        r.song[kCategories] = value;
        uniqueID = r.uniqueTrackID;
        path = r.mSongpath;
    }
    if (blockLogging()) return;
    // The log is written outside the lock: file I/O must not hold up readers.
    appendCategoryLog(value, uniqueID, path);
}

void zuDbData::appendCategoryLog(const QString& value, const QString& uniqueID,
                                 const QString& path) {
    const QString dataFolder = encodedecode::libpath();
    if (dataFolder.isEmpty()) return;
    const QDir library(QDir(dataFolder).filePath(QStringLiteral("Library")));
    if (!library.exists()) return;
    const QString changelogs = library.filePath(QStringLiteral("Changelogs"));
    // Only a library inside a synchronised folder of that service shares its changes.
    if (!changelogs.contains(QStringLiteral("/Dropbox"), Qt::CaseInsensitive)) return;
    if (!platform::makeFolders(changelogs)) return;
    const QString logPath = QDir(changelogs).filePath(QStringLiteral("Category.log"));
    const QFileInfo before(logPath);
    if (before.exists()) {
        // The log holds one day's changes: a log last written on another date (the whole
        // date, year included) starts afresh. Its last write rather than its creation tells
        // the day, since the first write of each day replaces it: the two agree, and not
        // every file system keeps a creation time.
        if (before.lastModified().date() != platform::currentDate()) QFile::remove(logPath);
    }
    // The folder is shared with other machines: only a log file of our own is appended to.
    const QByteArray line = (value + u'\t' + uniqueID + u'\t' + path + u'\n').toUtf8();
    if (!platform::appendToOwnFile(logPath, line).ok()) return;  // the line is lost
    changelogCheckTime(totalSeconds1904(QFileInfo(logPath).lastModified()));
}

void zuDbData::categoryAdd(Index index, std::int64_t sortMode, const QString& name) {
    QString joined;
    {
        if (!resolve(index, sortMode)) return;
        const QString column = rec(index).song[kCategories];
        if (column.isEmpty()) {
            joined = name;
        } else {
            if ((u'/' + column + u'/').contains(u'/' + name + u'/', Qt::CaseInsensitive)) return;
            QStringList names = column.split(u'/');
            names.append(name);
            joined = joinSorted(names);
        }
    }
    categories(index, 0, joined);
}

void zuDbData::categoryReplace(Index index, std::int64_t sortMode, const QString& oldName,
                               const QString& newName) {
    if (!resolve(index, sortMode)) return;
    QString t = u'/' + rec(index).song[kCategories] + u'/';
    if (!encodedecode::renameInSlashList(t, oldName, newName)) return;
    t.replace(QStringLiteral("//"), QStringLiteral("/"));
    t = t.size() >= 2 ? t.mid(1, t.size() - 2) : QString();
    categories(index, 0, joinSorted(t.split(u'/')));
}

QString zuDbData::catList(std::int64_t number) const {
    if (number < 0 || number > categoryListCount_ || number > kCategoryBound) return {};
    return categoryList_[static_cast<size_t>(number)];
}

namespace {

// The category number of a name: the cached hint when the table still holds the name
// there, else the first match among numbers 2..count (then cached). -1 for no match.
zuDbData::Index findCategory(const std::array<QString, zuDbData::kCategoryBound + 1>& list,
                             zuDbData::Index count, QHash<QString, zuDbData::Index>& cache,
                             const QString& name) {
    const QString key = foldedName(name);
    const auto hint = cache.constFind(key);
    if (hint != cache.constEnd() && *hint >= 0 && *hint <= zuDbData::kCategoryBound &&
        list[static_cast<size_t>(*hint)].compare(name, Qt::CaseInsensitive) == 0) {
        return *hint;
    }
    const auto last = std::min<zuDbData::Index>(count, zuDbData::kCategoryBound);
    for (zuDbData::Index n = 2; n <= last; ++n) {
        if (list[static_cast<size_t>(n)].compare(name, Qt::CaseInsensitive) == 0) {
            cache.insert(key, n);
            return n;
        }
    }
    return -1;
}

void checkCategoryNumber(std::int64_t number) {
    if (number > zuDbData::kCategoryBound) {
        throw OutOfBoundsException(
            QStringLiteral("category number %1 is outside the table").arg(number));
    }
}

}  // namespace

zuDbData::Color zuDbData::catListColor(std::int64_t number, const QString& name) {
    return catchAll(
        "zuDbData.catListColor",
        [&]() -> Color {
            if (number >= 0) {
                checkCategoryNumber(number);
                return categoryColors_[static_cast<size_t>(number)];
            }
            if (name.isEmpty()) return 0;
            std::lock_guard<std::mutex> guard(colorCacheMutex_);
            const Index n = findCategory(categoryList_, categoryListCount_, colorReadCache_, name);
            return n < 0 ? 0 : categoryColors_[static_cast<size_t>(n)];
        },
        Color{0});
}

void zuDbData::catListColor(std::int64_t number, const QString& name, const QVariant& colour) {
    catchAll("zuDbData.catListColor", [&] {
        const Color value = toColor(colour);
        WriteLock lock(*this);
        if (number >= 0) {
            checkCategoryNumber(number);
            categoryColors_[static_cast<size_t>(number)] = value;
            return;
        }
        if (name.isEmpty()) return;
        std::lock_guard<std::mutex> guard(colorCacheMutex_);
        const Index n = findCategory(categoryList_, categoryListCount_, colorWriteCache_, name);
        if (n >= 0) categoryColors_[static_cast<size_t>(n)] = value;
    });
}

zuDbData::Color zuDbData::toColor(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QColor) {
        return value.value<QColor>().rgb() & 0xFFFFFFu;
    }
    if (value.metaType().id() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        if (text.startsWith(u'#')) {
            text.remove(0, 1);
            if (text.size() == 8) text.remove(0, 2);  // #AARRGGBB
        } else if (text.startsWith(u'&') && text.size() > 1) {
            // "&hAARRGGBB" keeps its colour in the low bytes; "&cRRGGBBAA" ends in the alpha.
            const bool alphaLast = text.at(1).toLower() == u'c';
            text.remove(0, 2);
            if (alphaLast && text.size() == 8) text.chop(2);
        }
        bool ok = false;
        const auto v = text.toULongLong(&ok, 16);
        return ok ? static_cast<Color>(v & 0xFFFFFFu) : 0;
    }
    bool ok = false;
    const auto v = value.toLongLong(&ok);
    return ok ? static_cast<Color>(static_cast<std::uint64_t>(v) & 0xFFFFFFu) : 0;
}
