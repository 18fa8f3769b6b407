// The Playback menu: the mixer and the sound-effect pads, the transport of the deck on air,
// keyboard focus to a deck, the master volume and the microphone, the spoken announcement
// of the selection and the presentation-remote key mode.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

constexpr const char* kPb = "Playback";

const MenuItemRow kPlaybackRows[] = {
    {kPb, "PlaybackMixer", TR::TRMixer, nullptr, "Cmd+M", false},
    {kPb, "PlaybackSoundEffects", TR::TRHotKeys, nullptr, "Cmd+Y", true},
    {kPb, "playbackdivider1", nullptr, "-", nullptr, false},
    {kPb, "PlaybackPause", TR::TRPause_Play, nullptr, "Cmd+6", false},
    {kPb, "PlaybackRew", TR::TRRewind, nullptr, "Cmd+7", false},
    {kPb, "PlaybackFF", TR::TRFastForward, nullptr, "Cmd+8", false},
    {kPb, "PlaybackEnd", TR::TRPlayEnding, nullptr, "Cmd+9", false},
    {kPb, "PlaybackSelectCurrentDeck", nullptr, "Select Current Deck", "Control+1", true},
    {kPb, "PlaybackSelectNextDeck", nullptr, "Select Next Deck", "Control+2", true},
    {kPb, "UntitledMenu4", nullptr, "-", nullptr, false},
    {kPb, "PlaybackVolumeUp", TR::TRVolumeUp, nullptr, "Cmd++", false},
    {kPb, "PlaybackVolumeDown", TR::TRVolumeDown, nullptr, "Cmd+-", false},
    {kPb, "PlaybackMicOnOff", TR::TRMicOn_Off, nullptr, "Cmd+Option+,", false},
    {kPb, "PlaybackAnnounceSelection", TR::TRAnnounceSelection, nullptr, "Cmd+Shift+A", true},
    {kPb, "PlaybackUseKeynoteShorcuts", TR::TRUseKeynoteShorcuts, nullptr, "", true},
};

}  // namespace

std::span<const MenuItemRow> playbackMenuRows() { return kPlaybackRows; }

}  // namespace menutables
