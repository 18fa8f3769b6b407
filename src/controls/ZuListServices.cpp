/*
 * Passes the lists' questions about records on to the library object that zuDbMod holds at that
 * moment. Reads go through one helper that supplies a neutral value when there is no library
 * object; writes check for it themselves and are otherwise dropped. Nothing is cached here, so a
 * library object that appears later is used from the next call on.
 */
#include "controls/ZuListServices.h"

#include <QColor>
#include <QFileInfo>
#include <QVariant>

#include "controls/SkinColor.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// Record accessors of the library object; every answer is neutral while there is none.
template <class R, class F>
R fromLibrary(F&& read, R neutral = R{}) {
    // Checked on each call before the reference is taken, so `read` never runs without a library
    // object. Callers name R because a default argument cannot deduce it.
    if (!zuDbMod::hasZuData()) return neutral;
    return read(zuDbMod::zuData());
}

}  // namespace

ZuListLibrary& ZuListLibrary::standard() {
    static ZuListLibrary library;
    return library;
}

ZuListLibrary::Index ZuListLibrary::recordCount() const {
    return fromLibrary<Index>([](zuDb& db) { return db.recordCount(); });
}

double ZuListLibrary::lengthSeconds(Index record) const {
    return fromLibrary<double>([&](zuDb& db) { return db.lengthSeconds(record, 0); });
}

double ZuListLibrary::lengthSecondsRecsList(const std::vector<Index>& records, Index first,
                                            Index last) const {
    return fromLibrary<double>(
        [&](zuDb& db) { return db.lengthSecondsRecsList(records, first, last); });
}

std::int64_t ZuListLibrary::inPlaylistMark(Index record) const {
    return fromLibrary<std::int64_t>([&](zuDb& db) { return db.inPlaylistMark(record, 0); });
}

void ZuListLibrary::setInPlaylistMark(Index record, std::int64_t mark) {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().inPlaylistMark(record, 0, mark);
}

void ZuListLibrary::inPlaylistMarkClearAll() {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().inPlaylistMarkClearAll();
}

void ZuListLibrary::inPlaylistMarkClearInPlaylist() {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().inPlaylistMarkClear(1);
}

// The name serves twice, as the method here and as the zuDb accessor it calls, so both must be
// spelled the same.
#define ZU_LIST_TEXT(name)                                                         \
    QString ZuListLibrary::name(Index record) const {                              \
        return fromLibrary<QString>([&](zuDb& db) { return db.name(record, 0); }); \
    }
ZU_LIST_TEXT(title)
ZU_LIST_TEXT(album)
ZU_LIST_TEXT(categories)
ZU_LIST_TEXT(filepath)
ZU_LIST_TEXT(artistFull)
ZU_LIST_TEXT(artistFullLastFirst)
ZU_LIST_TEXT(bpm)
ZU_LIST_TEXT(year)
ZU_LIST_TEXT(UniqueID)
ZU_LIST_TEXT(playCountWithVerb)
ZU_LIST_TEXT(segueTime)
ZU_LIST_TEXT(introTime)
ZU_LIST_TEXT(endingType)
#undef ZU_LIST_TEXT

QString ZuListLibrary::songFile(Index record) const {
    return fromLibrary<QString>([&](zuDb& db) {
        const QFileInfo file = db.getSongFile(record, 0, false);
        // The path is tested before it is made absolute, so a record without a file gives an empty
        // string.
        return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
    });
}

double ZuListLibrary::introTimeSecondsREL(Index record) const {
    // lengthText accepts an intro from 0 up, so the neutral answer has to lie below 0.
    return fromLibrary<double>([&](zuDb& db) { return db.introTimeSecondsREL(record, 0); }, -1.0);
}

bool ZuListLibrary::isVideo(Index record) const {
    return fromLibrary<bool>([&](zuDb& db) { return db.isVideo(record, 0); });
}

std::int64_t ZuListLibrary::needsASS(Index record) const {
    return fromLibrary<std::int64_t>([&](zuDb& db) { return db.needsASS(record, 0); });
}

std::uint32_t ZuListLibrary::labelColor(Index record, bool fresh) const {
    // The return type is spelled out so that both branches convert to the same one.
    return fromLibrary<std::uint32_t>([&](zuDb& db) -> std::uint32_t {
        const QVariant colour = db.labelColor(record, 0, fresh);
        if (colour.metaType().id() == QMetaType::QColor) {
            return SkinColor::fromQColor(colour.value<QColor>());
        }
        // An invalid value, or one that is not a number, converts to 0, which means no colour.
        return colour.toUInt();
    });
}

QString ZuListLibrary::formatSongTag(Index record) const {
    return fromLibrary<QString>([&](zuDb& db) { return db.formatSongTag(record); });
}

QString ZuListLibrary::bitrate(Index record) const {
    return fromLibrary<QString>(
        [&](zuDb& db) { return db.bitrate(record, 0, QFileInfo(), false, true); });
}

void ZuListLibrary::keepBitrate(Index record, double kbps) {
    // Presence is checked when the rate arrives; a measurement that ends after the library object
    // has gone is dropped.
    if (zuDbMod::hasZuData()) zuDbMod::zuData().keepMeasuredBitrate(record, kbps);
}
