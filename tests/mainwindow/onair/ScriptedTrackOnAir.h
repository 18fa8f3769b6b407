#pragma once
// A protected track put on the air on the program as main() builds it: the tracks become the
// playlist's rows, the first one is cued and started by the Play button.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../playback/ScriptedPlayerSupport.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "playback/ASSPlayer.h"
#include "playback/AVEngine.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace onairtest {

// The scripted player the first of `tracks` plays on, once it is on the air; null (the test
// has failed) when it was not cued, did not go on the air or is not a scripted track.
inline ASSPlayer* startScriptedTrack(form1* window, const std::vector<std::int64_t>& tracks,
                                     const RecordingScriptState& script) {
    // The host lives as long as the test program: its scripted player takes its script anew,
    // from the test's own, rather than keep the one an earlier test gave it.
    avengine::host().scriptedPlayer().inited = false;
    window->cPlaylist()->list()->insertRows(tracks, 1, {QString(), QString()}, false);
    window->cueNext(true);
    if (!waitUntil(
            [&] { return window->DeckNext->dbRecord() == tracks[0] && window->cueNextStep == 0; },
            20000)) {
        ADD_FAILURE() << "not cued: the cue is at step " << window->cueNextStep << ", record "
                      << window->DeckNext->dbRecord() << "; "
                      << script.handlers().join(u' ').toStdString();
        return nullptr;
    }
    OpenedProgram::press(window->play());
    if (!waitUntil(
            [&] {
                return window->DeckCurrent->dbRecord() == tracks[0] && window->DeckCurrent->playing;
            },
            20000)) {
        ADD_FAILURE() << "not on the air; " << script.handlers().join(u' ').toStdString();
        return nullptr;
    }
    auto* onAir = dynamic_cast<ASSPlayer*>(avengine::host().player(window->DeckCurrent->Channel));
    if (!onAir) ADD_FAILURE() << "not on the scripted player";
    return onAir;
}

}  // namespace onairtest
