// Loading a record into the deck by command: in the normal output mode the left deck opens it
// at once and it goes on air as the current record; the right deck, and either deck with
// discrete outputs, take it as the playlist's next row, from where the cueing loads it. A
// track that does not open leaves its code in the deck's length, and the load goes on.
#include <cmath>
#include <optional>

#include "core/CatchAll.h"
#include "core/OutputLevel.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_time.h"
#include "decks/Controler.h"
#include "decks/DeckLoadWindow.h"
#include "decks/DeckWindow.h"
#include "decks/PlaybackState.h"
#include "library/SoundCheckLevel.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"
#include "playback/MyPlayer.h"
#include "playback/OpenFailureMessage.h"
#include "playback/TrackSpan.h"

namespace {

void tellOperator(std::int64_t code, std::int64_t record) {
    const QStringList lines = openfailure::lines(code, record);
    Seam<encodedecode::AlertService>::get().dialog(lines.join(QStringLiteral("\n\n")));
}

// The level of the file's Sound Check tag when the preference is on and the file's tags could
// be read in full (255 when they hold no value); none otherwise, for the record's own level.
std::optional<int> soundCheckLevel(const QFileInfo& file) {
    if (encodedecode::resRead(SettingsIds::SoundCheckOn) != QLatin1String("1")) return std::nullopt;
    return soundchecklevel::ofFile(file, soundchecklevel::Read::Full);
}

// The output level in force for a set level, before any automatic gain.
int effectiveLevel(int levelSet) {
    const PlaybackState& state = Seam<PlaybackStateView>::get().playbackState();
    return outputlevel::effective(levelSet, 1.0, int(state.masterLimit), state.mastervol);
}

}  // namespace

bool Controler::mediaFileFound(std::int64_t record, QFileInfo& file) {
    zuDb& db = zuDbMod::zuData();
    file = QFileInfo();
    if (Seam<AVEngineServices>::get().isStreamingURL(db.filepath(record, 0))) return true;
    file = db.getSongFile(record, 0, false);
    return !encodedecode::isNone(file) && file.exists();
}

void Controler::loadDirect(std::int64_t record, const DirectLoad& how) {
    DeckLoadWindow& window = Seam<DeckLoadWindow>::get();
    zuDb& db = zuDbMod::zuData();
    setDbRecord(record);
    updateTrackDisplay();
    window.showOnAir(dbRecord());
    window.mainloop();
    setLength(host().openFile(QFileInfo(), dbRecord(), Channel, pitchLockMode, false));
    // A dropped track that failed to open tells the operator why; the load goes on.
    if (how.fromDrop && Length() < 0) tellOperator(static_cast<std::int64_t>(Length()), record);
    window.setIntro(db.introTimeSecondsABS(record, 0));
    // The record's pitch offset in per cent; text that is no number is none.
    const double offset = encodedecode::leadingNumber(db.pitchOffset(record, 0));
    Seam<DeckWindow>::get().setOutpitch(Channel, (offset + 100) / 100);
    const std::optional<int> soundCheck = how.fromDrop ? soundCheckLevel(how.file) : std::nullopt;
    const int levelSet = soundCheck ? *soundCheck : static_cast<int>(db.volumeLevel(record, 0));
    window.setOutputLevels(Channel, levelSet, effectiveLevel(levelSet));
    if (how.fromDrop) window.resetAutoGain(isLeftController());
    window.applyMixerLevels();
    pitchBar_click();
    pitchFineBar_Click();
    updateTimeDelay = kRedrawClock;
    LoopExit();
    LoopIn = 0;
    LoopOut = 1;
    // A cue-in at or past the segue point would play nothing: the track starts at its start.
    CueMark = trackspan::cuePoint({db.cueinTimeSeconds(record, 0)}, lengthSegueTime());
    cuebutt_click();
    window.linkWaveStrip(*this);
    player()->SetOutput(QStringLiteral("outPlay"), 0);
    curpos_click();
    CurPos->update();
    loopWave->update();
}

bool Controler::takeNextRole() {
    DeckLoadWindow& window = Seam<DeckLoadWindow>::get();
    if (window.warnReplacePlaying(isCurrentDeck())) return false;
    cuebutt_click();
    window.resetAdvance(!isLeftController());
    const bool wasOnAir = isCurrentDeck();
    window.makeNextDeck(*this);
    Controler* current = otherDeck();
    window.setIntro(current ? zuDbMod::zuData().introTimeSecondsABS(current->dbRecord(), 0) : 0);
    if (wasOnAir && current && current->playing) window.cueForward();
    return true;
}

void Controler::Load(std::int64_t record) {
    catchAll("Controler.Load", [&] {
        DeckLoadWindow& window = Seam<DeckLoadWindow>::get();
        window.mainloop();
        selectionBox->setFocus(Qt::OtherFocusReason);
        const bool discrete = Seam<PlaybackStateView>::get().playbackState().discreteoutput;
        if (!discrete && isLeftController()) {
            if (record < 1 || record == dbRecord()) return;
            if (window.warnReplacePlaying(true)) return;
            loadDirect(record, DirectLoad{});
            return;
        }
        if (discrete && !takeNextRole()) return;
        if (record == dbRecord()) return;
        if (record == window.librarySelectedRecord())
            window.insertLibrarySelectionNext();
        else if (record == window.playlistSelectedRecord())
            window.movePlaylistSelectionNext();
        else
            window.insertNextRow(record);
    });
}
