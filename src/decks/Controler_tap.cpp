// The deck's Tap: each tap counts a beat in the tap tempo window and stores the tempo at
// normal speed in the tapped record at once; 3 s after the last stored tap the BPM goes into
// the media file of every track tapped since the last save and the library's BPM order is
// rebuilt. And the search of the library for tracks near the tempo the deck shows.
#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/SkinColor.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_time.h"
#include "decks/BPMtap.h"
#include "decks/Controler.h"
#include "decks/DeckTempoWindow.h"
#include "decks/DeckWindow.h"
#include "decks/PlaybackState.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "tools/wait1.h"

namespace {

constexpr double kNormal = 10000;
// The BPM field of a record (its tag field number).
constexpr int kBpmField = 11;
// Sort order 3 is by BPM.
constexpr std::int64_t kSortByBpm = 3;
const QColor kUnsaved{0xFF, 0xFF, 0xFF};

// The record the tapped BPM went into, found again by its unique ID if the library was
// renumbered since; 0 when it is gone.
std::int64_t tappedRecord(zuDb& db, std::int64_t record, const QString& uid) {
    if (record < 1 || uid.isEmpty()) return 0;
    if (db.UniqueID(record, 0).compare(uid, Qt::CaseInsensitive) == 0) return record;
    const std::int64_t found =
        db.resolvePlaylistRecord(QString(), QString(), uid, false, false, false);
    return found > 0 ? found : 0;
}

}  // namespace

void Controler::mixsetbpm_click() {
    catchAll("Controler.mixsetbpm_click", [this] {
        const std::int64_t record = dbRecord();
        if (record < 1) return;
        // The tapped deck goes into the headphones when none is there: the right deck unless
        // each deck has an output of its own, the left deck while its play button is dark. A
        // deck heard on the air stays on it at its level meanwhile (the mixer's preview).
        const PlaybackState& state = Seam<PlaybackStateView>::get().playbackState();
        if (!state.cueactive) {
            DeckTempoWindow& window = Seam<DeckTempoWindow>::get();
            if (!isLeftController()) {
                if (!state.discreteoutput) window.mixPreview(1);
            } else if (!playbutt->value()) {
                window.mixPreview(0);
            }
        }
        if (!playing) play_click();

        double b = BPMtap::getBPMTapRealTime();
        if (!(b > 1.0) || !std::isfinite(b)) return;  // no tempo yet
        const double f = Seam<DeckWindow>::get().outpitch(Channel);
        if (f * kNormal != kNormal) {
            // At a standstill no tempo at normal speed follows from the taps.
            if (!(f > 0)) return;
            b = kNormal * b / (f * kNormal);
        }
        if (!std::isfinite(b)) return;
        zuDb& db = zuDbMod::zuData();
        db.bpm(record, 0, encodedecode::FormatForceDecimal(bpmReadout(b)));
        const QString uid = db.UniqueID(record, 0);
        const bool noted = std::any_of(bpmTapped_.begin(), bpmTapped_.end(), [&](const auto& t) {
            return t.record == record && t.uid == uid;
        });
        if (!noted) bpmTapped_.push_back({record, uid});
        // The deck's texts again: the BPM label shows the stored tempo at the deck's speed.
        updateTrackDisplay();
        bpm->setTextColor(kUnsaved);
        BPMAutoSave->start();
    });
}

void Controler::BPMAutoSave_Action() {
    wait1& wait = wait1::instance();
    wait.showme(false);
    struct HideWait {
        wait1& w;
        ~HideWait() { w.hideme(); }
    } hide{wait};
    zuDb& db = zuDbMod::zuData();
    // The tags of the records that were tapped, whatever the deck holds now.
    const std::vector<TappedRecord> tapped = std::exchange(bpmTapped_, {});
    for (const TappedRecord& t : tapped)
        if (const std::int64_t record = tappedRecord(db, t.record, t.uid); record >= 1)
            db.updateTag(record, 0, false, {kBpmField});
    db.sortDatabase(kSortByBpm);
    db.libraryChanged(true);
    Seam<DeckTempoWindow>::get().showSavedBpm();
    bpm->setTextColor(SkinColor::toQColor(SkinColor::GlobalForeColor()));
}

bool Controler::tap_MouseDown() {
    mixsetbpm_click();
    return true;
}

void Controler::searchBPM_MouseUp() {
    const std::int64_t record = dbRecord();
    if (record < 1) return;
    if (encodedecode::leadingNumber(zuDbMod::zuData().bpm(record, 0)) < 1) {
        Seam<encodedecode::AlertService>::get().dialog(
            TR::TRCouldNotSearchForTracksWithMatchingBPMBecauseThisTrackIsMissingBPMData_());
        return;
    }
    // The tempo the deck shows, to the nearest whole number (a half goes up).
    const double shown = encodedecode::leadingNumber(bpm->text());
    Seam<DeckTempoWindow>::get().searchLibraryByBpm(
        QString::number(static_cast<long long>(std::floor(shown + 0.5))));
}
