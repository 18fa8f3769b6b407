/*
 * Decides whether a track needs the music application, by two routes: a file on disk is judged by
 * its suffix, its folder and last its bit rate, while without a file the path stored in the record
 * is judged by name alone. The bit rate is read only when the cheaper tests leave the answer open.
 */
#include "library/musiclibrary/PlaybackRequirement.h"

#include "core/CatchAll.h"
#include "library/zuDbData.h"
#include "platform/media/MediaProbe.h"

namespace musiclibrary {

namespace {

constexpr std::int64_t kLimitBits = 160000;

std::int64_t probedBitRate(const QString& path) {
    const auto facts = platform::media::probe(path);
    return facts.audioBitRate > 0 ? facts.audioBitRate : 0;
}

// Both colon and slash separators are accepted around the folder name. An .m4p path outside such a
// folder gives false, as there is no file to measure.
bool storedPathNeedsApp(const QString& path) {
    if (path.right(4).compare(QLatin1String(".m4p"), Qt::CaseInsensitive) == 0 &&
        (path.contains(QLatin1String(":Apple Music:"), Qt::CaseInsensitive) ||
         path.contains(QLatin1String("/Apple Music/"), Qt::CaseInsensitive)))
        return true;
    return path.right(7).compare(QLatin1String(".movpkg"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool iTunesRequiredForPlayback(const QFileInfo& file, std::int64_t record, const zuDbData* db,
                               const BitRateProbe& probe) {
    return catchAll(
        "iTunesLibrary.iTunesRequiredForPlayback",
        [&] {
            const bool haveFile = !file.filePath().isEmpty() && file.exists();
            if (!haveFile) {
                if (record == 0 || !db) return false;
                return storedPathNeedsApp(db->filepath(record, 0));
            }
            const QString extension = file.suffix();
            if (extension.compare(QLatin1String("m4p"), Qt::CaseInsensitive) != 0)
                return extension.compare(QLatin1String("movpkg"), Qt::CaseInsensitive) == 0;
            const QString path = file.absoluteFilePath();
            if (path.contains(QLatin1String("/Apple Music/"), Qt::CaseInsensitive)) return true;
            // The limit itself still passes: 160000 gives false, 160001 gives true, and an
            // unreadable rate of 0 gives true.
            const std::int64_t bits = probe ? probe(path) : probedBitRate(path);
            // Without a bit rate nor a purchase record the file is taken as protected.
            return bits == 0 || bits > kLimitBits;
        },
        false);
}

}  // namespace musiclibrary
