// The deck's record, track length, segue point, automatic trim and loop length, and which
// deck is which.
#include <QFileInfo>

#include "controls/PlaylistPaneHost.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_playback.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/media/SoundEnd.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {

// The automatic trim applies only to tracks of this length, both bounds excluded.
constexpr double kAutoTrimShortest = 95;
constexpr double kAutoTrimLongest = 1680;

bool isNative(const QString& segueField) {
    return segueField.compare(u"native", Qt::CaseInsensitive) == 0;
}

}  // namespace

std::int64_t Controler::dbRecord() {
    // An empty deck needs no library.
    if (dbRecordVal < 1 && dbUID.isEmpty()) return dbRecordVal;
    zuDb& db = zuDbMod::zuData();
    if (db.UniqueID(dbRecordVal, 0).compare(dbUID, Qt::CaseInsensitive) == 0) return dbRecordVal;
    // The number now names another record (a reload or renumbering): follow the ID. When it
    // is gone the deck holds no track, rather than another record's number; forgetting the
    // ID also keeps the look-up from running again on every tick.
    const std::int64_t found =
        db.resolvePlaylistRecord(QString(), QString(), dbUID, false, false, false);
    if (found > 0) {
        dbRecordVal = found;
    } else {
        // The record left the library (removed, or missing from a reloaded one).
        holdTrackWithoutRecord();
        dbRecordVal = 0;
        dbUID.clear();
    }
    followedBySelection();
    return dbRecordVal;
}

void Controler::setDbRecord(std::int64_t record) {
    dbRecordVal = record;
    dbUID = record >= 1 ? zuDbMod::zuData().UniqueID(record, 0) : QString();
    LengthSegueTimeOverride = 0;
    recordLeftLibrary_ = false;
    followedBySelection();
}

// While the track box holds the keys, the deck's track is the selection the menus' and the
// keys' track commands act on: a track the deck takes meanwhile (the cueing, a load, a
// segue) becomes it, so that no command acts on the track the deck held before, or on none.
void Controler::followedBySelection() {
    PlaylistPaneHost& panes = Seam<PlaylistPaneHost>::get();
    PaneSelection& selection = panes.selection();
    if (selection.ksel != (isLeftController() ? kKselLeft : kKselRight)) return;
    if (selection.currentSelectedRecord == dbRecordVal) return;
    selection.currentSelectedRecord = dbRecordVal;
    selection.multiSelectList = nullptr;
    panes.refreshButtons();
}

void Controler::holdTrackWithoutRecord() { recordLeftLibrary_ = true; }

double Controler::Length() {
    const double d = player()->GetDuration();
    if (d != LengthVal && d > 0 && LengthVal >= 0) LengthVal = d;
    // A player whose open went on in the background tells a failed open only when it is
    // over: its code then takes the place of the record's length the deck was cued with.
    if (d < 0 && LengthVal > 0) LengthVal = d;
    return LengthVal;
}

void Controler::setLength(double seconds) { LengthVal = seconds; }

double Controler::statedLengthWhenCut() {
    const double stated = player()->statedLengthWhenCut();
    if (stated > 0) return stated;
    const std::int64_t record = dbRecord();
    if (record < 1) return 0;
    const double held = zuDbMod::zuData().segueTimeSeconds(record, 0);
    return platform::media::cutShort(held, Length()) ? held : 0;
}

QString Controler::recordSegueField() { return zuDbMod::zuData().segueTime(dbRecord(), 0); }

bool Controler::seguesUnderNext() {
    const std::int64_t record = dbRecord();
    return LengthSegueTimeOverride != 0 && record >= 1 && zuDbMod::zuData().isVoiceOver(record, 0);
}

double Controler::lengthSegueTime() {
    return catchAll("Controler.lengthSegueTime.Get", [this]() -> double {
        // The record is followed first, so that a record gone since the last call is known
        // before anything is read: its track plays on to its end, whoever asks first.
        const std::int64_t record = dbRecord();
        if (LengthSegueTimeOverride != 0) return LengthSegueTimeOverride;
        if (isAutoTrimActive()) return Length() - Seam<DeckWindow>::get().autotrim();
        // A segue point read from no record would be 0, due at once: the main loop would
        // cut the track on air into the next one.
        if (record < 1) return recordLeftLibrary_ ? Length() : 0;
        // A track that did not open keeps its negative code here too.
        const double length = Length();
        const QString field = recordSegueField();
        if (isNative(field) || field.isEmpty()) return length;
        // A segue time that reads as 0 or less is none: the track plays to its end.
        const double r = zuDbMod::zuData().segueTimeSeconds(record, 0) - 0.1;
        if (r <= 0) return length;
        return r > length ? length : r;
    });
}

bool Controler::isAutoTrimActive() {
    return catchAll("Controler.isAutoTrimActive.Get", [this] {
        if (dbRecord() < 1) return false;
        if (LengthSegueTimeOverride != 0) return false;
        if (!Seam<DeckWindow>::get().AutoSegIsOn()) return false;
        if (isNative(recordSegueField())) return false;
        const double length = Length();
        if (!(length > kAutoTrimShortest && length < kAutoTrimLongest)) return false;
        return zuDbMod::zuData().segueTimeSeconds(dbRecord(), 0) - 0.1 > length - 0.45;
    });
}

double Controler::LoopDuration() { return Length() * LoopOut; }

void Controler::setLoopDuration(double seconds) {
    // Without a length there is no fraction to keep: the loop stays the whole track.
    const double length = Length();
    LoopOut = length > 0 ? seconds / length : 1;
}

bool Controler::isCurrentDeck() {
    return catchAll("Controler.isCurrentDeck",
                    [this] { return Seam<DeckWindow>::get().DeckNext() != this; });
}

bool Controler::isLeftController() {
    return catchAll("Controler.isLeftController", [this] {
        Controler* left = Seam<DeckWindow>::get().ControllerLeft();
        // Before the main window names its decks, the left deck is the one on index 4.
        return left ? left == this : Channel == 4;
    });
}
