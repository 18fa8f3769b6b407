// Track lengths: intro position, list sums, the length cache, and the media file's own
// length and sample rate as the in-process probe reads them (by content, never by name).
#include <QLocale>

#include "core/ParallelChunks.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"
#include "library/musiclibrary/MediaPackage.h"
#include "library/zuDbData.h"
#include "platform/files/Volumes.h"
#include "platform/media/MediaProbe.h"

namespace {

constexpr int kIntroTime = 4;

// An address with a scheme other than "file" ("://" within its first six characters).
bool isStreamAddress(const QString& path) {
    const qsizetype at = path.indexOf(QStringLiteral("://"));
    return at > 0 && at <= 6 && !path.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive);
}

}  // namespace

double zuDbData::introTimeSecondsABS(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    return encodedecode::convertTimeDisplayToSeconds(QStringLiteral("00") +
                                                     rec(index).song[kIntroTime]);
}

double zuDbData::lengthSecondsRecsList(const std::vector<Index>& records, Index first,
                                       Index last) const {
    if (last == -1) last = static_cast<Index>(records.size()) - 1;
    if (first < 0) first = 0;
    last = std::min<Index>(last, static_cast<Index>(records.size()) - 1);
    double sum = 0;
    for (Index i = first; i <= last; ++i) {
        const Index r = records[static_cast<size_t>(i)];
        if (r < 0 || r > songMaxRecordSpace_) continue;  // break and marker rows
        sum += lengthSeconds(r, 0);
    }
    return sum;
}

void zuDbData::fillLengthCache() {
    WriteLock lock(*this, Touches::NoRotationField);
    const Index last = std::min(totalRecordCount_, recordBound_);
    if (last < 1) return;
    // Each record's length lands in its own record, so a large library fills them side by
    // side (the write lock keeps every other reader out meanwhile).
    parallel::forChunks("zuDb.fillLengthCache", static_cast<size_t>(last),
                        [&](size_t from, size_t to) {
                            for (size_t k = from; k < to; ++k) {
                                const auto r = static_cast<Index>(k) + 1;
                                if (rec(r).scTime == 0) rec(r).scTime = lengthSeconds(r, 0);
                            }
                        });
}

double zuDbData::lengthNativeSeconds(const QFileInfo& file, Index index, std::int64_t sortMode) {
    if (!resolve(index, sortMode)) return 0;
    QFileInfo media = file;
    if (encodedecode::isNone(media) && index != 0) {
        if (isStreamAddress(rec(index).mSongpath)) return 999999;
        media = getSongFile(index, 0, false);
    }
    if (encodedecode::isNone(media) || !media.exists()) return -43;
    // A media package is a folder of stream segments: its own index gives its length.
    if (musiclibrary::isMediaPackage(media.filePath()))
        return musiclibrary::getMovPkgDuration(media.absoluteFilePath());
    // The probe reads the container by content, so a WAV file holding MPEG audio is measured
    // as it is: the user's file is never renamed.
    const auto facts = platform::media::probe(media.absoluteFilePath());
    if (!facts.opened || facts.durationSeconds <= 0) return -1;
    return facts.durationSeconds;
}

QString zuDbData::samplerate(Index index, std::int64_t sortMode, const QFileInfo& file, bool lookUp,
                             bool skipRemote) {
    const bool fileGiven = !encodedecode::isNone(file);
    if (!fileGiven && !resolve(index, sortMode)) return {};
    if (!lookUp) return {};
    const QFileInfo media = fileGiven ? file : getSongFile(index, 0, false);
    if (encodedecode::isNone(media) || !media.exists()) return {};
    if (skipRemote && platform::files::isOnRemoteVolume(media.absoluteFilePath())) return {};
    double rate = platform::media::probe(media.absoluteFilePath()).sampleRate;
    if (rate <= 0) return {};
    if (rate > 1000) rate /= 1000;
    // Always a decimal point, whatever the locale.
    return QString::number(rate, 'f', 3) + QStringLiteral(" kHz");
}
