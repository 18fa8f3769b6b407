#pragma once
// The main window as its mixer sees it: the mix state from form1's members, the decks from
// form1's deck members, the player host, and the cue volume knob. The main window makes one
// for the mixer it creates (form1.mixerWin = new Mixer(host, frame)).
//
// The lamp messages go to the MIDI controller; automatic gain is the preferences' check box
// once its page was made (before that form1.autoGainOn with its master limit), Sound Check is
// its stored setting, and the cue volume knob runs its own change handler (the preview's).
#include "mainwindow/mixer/MixerHost.h"

class Controler;
class form1;

class FormMixerHost final : public MixerHost {
  public:
    explicit FormMixerHost(form1& window) : window_(window) {}

    MixState state() override;
    std::int64_t deckChannel(Side side) override;
    bool deckPlaying(Side side) override;
    bool deckIsNext(Side side) override;
    bool deckHeardOnAir(Side side) override;
    bool cueNextIsDirty() override;
    void focusDeck(Side side) override;
    void playDeck(Side side) override;
    void cueDeck(Side side) override;
    bool deckPlayButtonLit(Side side) override;
    int queuedRows() override;
    void nextsong(bool mixerAdvance, const QDateTime& heardAt) override;
    bool advanceWaitsForSound(std::function<void()> advance) override;
    MyPlayer* player(std::int64_t index) override;
    void changeVolume(std::int64_t balance, std::int64_t level, std::int64_t index) override;
    bool isScriptedPlayer(std::int64_t index) override;
    bool bothDecksUsingSameOutputAndChannel() override;
    void setPreviewVolume(int value) override;
    void showPreviewVolume(bool visible) override;
    bool autoGain() override;
    void setAutoGain(bool on) override;
    bool useSoundCheck() override;
    void sendMidiCode(std::int64_t code, std::int64_t value) override;
    int focusCode() override;
    std::int64_t ticks() override;
    bool keyDown(MixerKey key) override;
    bool optionKey() override;
    bool mouseButtonDown() override;
    QPoint pointer() override;
    void mainloop() override;
    bool doEventsQuit() override;
    void quitAfterSweep() override;
    void flushEvents() override;
    void yieldToOthers() override;

  private:
    Controler* deck(Side side) const;

    form1& window_;
};
