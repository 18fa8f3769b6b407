// The deck's track display: the loaded record's title, artist and information line in the
// record's label colour, its BPM and memory marks; with no record, the waiting break in red
// or an empty display. The tempo, loop and memory controls are usable only with a record.
#include "controls/SkinColor.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckPanesWindow.h"
#include "decks/DeckTrackInfo.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// The play queue's record of a break row.
constexpr std::int64_t kBreakRow = -1;

// A record's label colour; 0 (black, also "no colour") gives the theme's foreground.
QColor labelColour(zuDb& db, std::int64_t record) {
    const QVariant value = db.labelColor(record, 0, false);
    QColor colour;
    if (value.metaType() == QMetaType::fromType<QColor>()) {
        colour = value.value<QColor>();
    } else {
        colour = QColor::fromRgb(static_cast<QRgb>(value.toUInt()));
    }
    if (!colour.isValid() || (colour.rgb() & 0xFFFFFF) == 0)
        return SkinColor::toQColor(SkinColor::GlobalForeColor());
    return colour;
}

}  // namespace

void Controler::setLineColour(const QColor& colour) {
    for (ZuTextScroll* line : {trackTitle, trackArtist, trackAlbum}) {
        line->textcolor = colour;
        line->update();
    }
}

void Controler::enableTrackControls(bool on) {
    searchBPM->setEnabled(on);
    tap->setEnabled(on);
    loopButt->setEnabled(on);
    memSet->setEnabled(on);
    matchbpm->setEnabled(on);
}

void Controler::showRecordDisplay(std::int64_t record) {
    zuDb& db = zuDbMod::zuData();
    setLineColour(labelColour(db, record));
    trackTitle->setText(db.title(record, 0).trimmed());
    Seam<DeckControllerSink>::get().trackName(isLeftController(), trackTitle->text());
    trackArtist->setText(db.artistFull(record, 0).trimmed());
    trackAlbum->setText(decks::trackInfoLine(record));
    updateBPMDisplay();
    bpm->update();
    // The memory buttons take this record's memories (a look left from the last track
    // would recall a memory this one has not), and the mode is "Mem".
    showRecordMemories();
    DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
    // The left deck's view is the main album art, which follows the deck only while the
    // mixer panel shows both decks.
    if (!isLeftController())
        window.showAlbumArt(true, record);
    else if (window.mixerShown())
        window.showAlbumArt(false, record);
}

void Controler::showEmptyDisplay() {
    Seam<DeckControllerSink>::get().resetDisplay(isLeftController());
    trackTitle->setText(QString());
    trackArtist->setText(QString());
    trackAlbum->setText(QString());
    bpm->setText(QStringLiteral("0.0"));
    bpm->update();
    DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
    if (!isLeftController())
        window.showAlbumArt(true, 0);
    else if (window.mixerShown())
        window.showAlbumArt(false, 0);
}

void Controler::showBreakDisplay() {
    DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
    // Only the deck waiting to play the break's next track waits for a serial trigger.
    const bool serial =
        !isCurrentDeck() && !window.nextRowMeta(QStringLiteral("serialtrigger")).isEmpty();
    setLineColour(QColor(0xFF, 0x00, 0x00));
    trackTitle->setText(QString());
    trackArtist->setText(serial ? TR::TRBREAK_WaitingForSerialTrigger()
                                : TR::TRBREAK_WaitingForSegue());
    trackAlbum->setText(QString());
    bpm->setText(QString());
    bpm->update();
    window.showAlbumArt(!isLeftController(), -1);
}

void Controler::updateTrackDisplay() {
    catchAll("Controler.updateTrackDisplay", [this] {
        const std::int64_t record = dbRecord();
        // A deck without a track leaves its loop (there is no player before the host).
        if (record < 1 && hasHost()) LoopExit();
        enableTrackControls(record >= 1);
        if (record >= 1) {
            showRecordDisplay(record);
        } else if (Seam<DeckPanesWindow>::get().nextRowRecord() == kBreakRow) {
            showBreakDisplay();
        } else {
            showEmptyDisplay();
        }
    });
}
