/*
 * Runs one walk over the tracks in title order and lets a removing or renaming visitor act on
 * each. The visitor passes the track's category field to a pure text function and skips the track
 * when that returns none; otherwise it writes the new field back and queues a tag update, or
 * clears the record. Names are matched with a slash on both sides, so "Rock" never matches inside
 * "Rockabilly". Changes made before a Cancel stay.
 */
#include "library/CategoryPasses.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "library/TrackFileTrash.h"
#include "library/zuDb.h"

namespace categorypasses {

namespace {

constexpr std::int64_t kTitleOrder = 1;

QString framed(const QString& text) { return u'/' + text + u'/'; }

// When the last name was dropped the text is a lone "/"; the length is then -1, which mid reads as
// the rest from index 1, giving an empty string.
QString unframed(const QString& text) { return text.mid(1, text.size() - 2); }

// Every place of `key` in the framed field becomes "/".
QString without(QString field, const QString& key) {
    // The search restarts at 0 because neighbours share a slash: in "/Rock/Rock/Pop/" the first
    // replacement leaves "/Rock/Pop/", whose match begins at the slash just put in.
    qsizetype at = 0;
    while ((at = field.indexOf(key, 0, Qt::CaseInsensitive)) >= 0)
        field.replace(at, key.size(), QStringLiteral("/"));
    return field;
}

// Walks every track in title order (the count read again at each step, as clearing records
// never shortens it), asking the sheet every 20 and showing the percentage every 100. Cancel
// ends the walk at once: true.
template <class Visit>
bool eachTrack(zuDb& db, Progress& progress, PassPlace place, Visit visit) {
    const std::int64_t first = db.trackCount();
    QString shown;
    for (std::int64_t p = 1; p <= db.trackCount(); ++p) {
        // Asked before the visit, so a Cancel at position 20 leaves track 20 untouched with 19
        // visited.
        if (p % 20 == 0 && progress.cancelPressed()) return true;
        if (p % 100 == 0) {
            // With 1,000 tracks, two passes and one done, position 100 gives 100 * (1000 + 100) /
            // 2000 = 55%.
            const double total = static_cast<double>(first) * std::max(1, place.passes);
            const auto percent =
                static_cast<int>(100.0 * (static_cast<double>(first) * place.done + p) / total);
            const QString text = QString::number(percent) + u'%';
            if (text != shown) progress.show(shown = text);
        }
        visit(p);
    }
    return false;
}

void trash(zuDb& db, std::int64_t position) {
    const QFileInfo file = db.getSongFile(position, kTitleOrder, false);
    if (file.filePath().isEmpty() || !file.exists() || file.isDir()) return;
    // A link goes to the Trash itself; what it points to stays where it is.
    if (insideTrash(file.absoluteFilePath())) return;
    trackfiletrash::moveToTrash(db.title(position, kTitleOrder), file);
}

}  // namespace

std::optional<QString> fieldWithout(const QString& field, const QString& name) {
    const QString key = framed(name);
    const QString whole = framed(field);
    if (!whole.contains(key, Qt::CaseInsensitive)) return std::nullopt;
    return unframed(without(whole, key));
}

std::optional<QString> fieldRenamed(const QString& field, const QString& from, const QString& to) {
    const QString oldKey = framed(from);
    const QString newKey = framed(to);
    QString whole = framed(field);
    if (!whole.contains(oldKey, Qt::CaseInsensitive)) return std::nullopt;
    // The track already carries the target, so the old name is just dropped: renaming Rock to Pop
    // turns "Pop/Rock" into "Pop". A rename that changes only letter case must not come here, or
    // it would delete the name.
    if (whole.contains(newKey, Qt::CaseInsensitive) &&
        oldKey.compare(newKey, Qt::CaseInsensitive) != 0) {
        whole = without(whole, oldKey);
    } else if (oldKey != newKey) {
        qsizetype at = 0;
        while ((at = whole.indexOf(oldKey, at, Qt::CaseInsensitive)) >= 0) {
            whole.replace(at, oldKey.size(), newKey);
            // Steps to the closing slash of the new name, which may open the next match; searching
            // again from the start would never end on a rename from "rock" to "Rock".
            at += newKey.size() - 1;
        }
    } else {
        return std::nullopt;
    }
    QStringList names = unframed(whole).split(u'/');
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names.join(u'/');
}

bool removeFromTracks(zuDb& db, const QString& name, RemoveChoice choice, Progress& progress,
                      PassPlace place) {
    return eachTrack(db, progress, place, [&](std::int64_t p) {
        const std::optional<QString> left = fieldWithout(db.categories(p, kTitleOrder), name);
        if (!left) return;
        if (choice == RemoveChoice::KeepTracks) {
            db.categories(p, kTitleOrder, *left);
            db.updateTags(db.trackRecord(p, kTitleOrder), false, 6);
            return;
        }
        // The file and title are looked up by position, so this must come before the record is
        // cleared.
        if (choice == RemoveChoice::TrashFiles) trash(db, p);
        db.clearRecord(p, kTitleOrder);
    });
}

bool renameInTracks(zuDb& db, const QString& from, const QString& to, Progress& progress,
                    PassPlace place) {
    return eachTrack(db, progress, place, [&](std::int64_t p) {
        const std::optional<QString> renamed =
            fieldRenamed(db.categories(p, kTitleOrder), from, to);
        if (!renamed) return;
        db.categories(p, kTitleOrder, *renamed);
        db.updateTags(db.trackRecord(p, kTitleOrder), false, 6);
    });
}

bool insideTrash(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const QString desktopTrash =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/Trash"));
    if (clean.startsWith(desktopTrash + u'/')) return true;
    for (const QString& part : clean.split(u'/')) {
        if (part == u".Trash" || part.startsWith(QLatin1String(".Trash-"))) return true;
    }
    return false;
}

}  // namespace categorypasses
