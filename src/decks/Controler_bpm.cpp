// The BPM readout (the record's BPM at the deck's speed) and beat matching to the other deck.
#include <QLocale>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_time.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// Speeds are scaled so that 10000 is normal speed, which makes one whole step 0.0001 of pitch.
constexpr double kNormal = 10000;
// Twice normal speed, the same upper limit that a bend has.
constexpr std::int64_t kFastestMatch = 20000;

double recordBpm(std::int64_t record) {
    return encodedecode::leadingNumber(zuDbMod::zuData().bpm(record, 0));
}

}  // namespace

// "###.0": one decimal, no leading zero, a "." whatever the locale.
QString Controler::bpmReadout(double bpm) {
    QString text = QLocale::c().toString(bpm, 'f', 1);
    // Only a lone zero before the point goes: 0.5 reads ".5" and -0.5 reads "-.5", while 10.0
    // keeps its digits. Zero itself would read ".0", so callers that want "0.0" set that text
    // directly.
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
    if (text.startsWith(QStringLiteral("-0."))) text.remove(1, 1);
    return text;
}

void Controler::updateBPMDisplay() {
    catchAll("Controler.updateBPMDisplay", [this] {
        const std::int64_t record = dbRecord();
        if (record < 1) {
            bpm->setText(QStringLiteral("0.0"));
            return;
        }
        const double t = recordBpm(record);
        double heard = 0;
        // A record without a BPM (empty, or stored as none) reads "0.0".
        if (t == 0) {
            bpm->setText(QStringLiteral("0.0"));
        } else {
            // The stored BPM times the deck's pitch: a 120 BPM record at pitch 1.05 reads "126.0".
            heard = Seam<DeckWindow>::get().outpitch(Channel) * kNormal * (t / kNormal);
            bpm->setText(bpmReadout(heard));
        }
        // A record without a BPM sends 0 here; with no record the early return sends nothing.
        Seam<DeckControllerSink>::get().updateBPM(isLeftController(), heard);
    });
}

void Controler::matchbpm_click() {
    catchAll("Controler.matchbpm_click", [this] {
        encodedecode::AlertService& alert = Seam<encodedecode::AlertService>::get();
        if (dbRecord() < 1) {
            alert.dialog(TR::TRTheresNoTrackInThisDeckToMatch_());
            return;
        }
        DeckWindow& window = Seam<DeckWindow>::get();
        Controler* other = isLeftController() ? window.ControllerRight() : window.ControllerLeft();
        if (!other || other->dbRecord() < 1) {
            alert.dialog(TR::TRTheresNoTrackInTheOppositeDeckToMatch_());
            return;
        }
        const double o = recordBpm(other->dbRecord());
        const double t = recordBpm(dbRecord());
        // Both values are tested together first, since either single test would otherwise answer
        // with a message that tells only half. Past the three tests t is not zero, so it can be
        // the divisor below.
        if (o == 0 && t == 0) {
            alert.dialog(
                QStringLiteral("A match can not be calculated because both track’s BPM "
                               "values have not been set. "));
            return;
        }
        if (o == 0) {
            alert.dialog(
                QStringLiteral("A match can not be calculated because the other "
                               "track’s BPM has not been set. "));
            return;
        }
        if (t == 0) {
            alert.dialog(
                QStringLiteral("A match can not be calculated because this track’s "
                               "BPM has not been set. "));
            return;
        }
        // The target is the other deck's BPM as it plays now, its pitch included, not its stored
        // BPM.
        const double heard = window.outpitch(other->Channel) * kNormal * (o / kNormal);
        // The fraction is dropped: 128 heard against a stored 120 gives 10666, a pitch of 1.0666.
        const auto s = static_cast<std::int64_t>(std::trunc(kNormal * heard / t));
        // Accepts pitches from 0.0001 to 2.0. A target of 150 for a 70 BPM record gives 21428 and
        // is refused; half or double tempo is not tried. An other deck at pitch 0 gives 0 and is
        // refused too.
        if (s > kFastestMatch || s < 1) {
            alert.dialog(TR::TRBeatMatchOutOfRange_());
            return;
        }
        // The pitch is set at once, without the glide a bend normally uses.
        window.setOutpitch(Channel, double(s) / kNormal);
        pitchBar_click();
        pitchFineBar_Click();
    });
}

bool Controler::matchbpm_MouseDown() {
    matchbpm_click();
    return false;
}
