#pragma once
// The switch of automatic mode: one flag that the decks, the main loop and the track
// transition read. A switch flips it by the Auto button's lit state and shows the new state
// everywhere it is shown (button, Playlist menu tick, DAC-3 lights), stores it (setting 3099,
// stored inverted: "0" on) and redraws what depends on it (the automatic-trim strip, both
// decks' time displays and waveforms). It starts, stops or cues nothing.
#include <QString>

namespace rules {

class AutomaticModePorts {
  public:
    virtual ~AutomaticModePorts() = default;
    virtual bool buttonValue() const = 0;
    virtual void setButtonValue(bool on) = 0;
    virtual void setMenuChecked(bool on) = 0;
    virtual void setAutoSegIsOn(bool on) = 0;
    virtual void sendDac3(const QString& hex) = 0;
    virtual void storeAutoSegueOff(const QString& value) = 0;
    // Whether the playing deck's automatic trim is active under the flag as it now is.
    virtual bool autoTrimActive() = 0;
    virtual void setDefsegVisible(bool visible) = 0;
    virtual void redrawDecks() = 0;
};

namespace automaticmode {
// The light reports, each sent in its order.
inline constexpr const char* kLightsOn[] = {"70 1A 08", "70 1B 08"};
inline constexpr const char* kLightsOff[] = {"70 0A 08", "70 0B 08"};

void autoseg_click(AutomaticModePorts& ports);
}  // namespace automaticmode

}  // namespace rules
