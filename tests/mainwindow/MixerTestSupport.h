#pragma once
// What the mixer tests share: a main window double that owns the mix state and records what
// the mixer asks of it, and a deck player that records how it is routed.
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "mainwindow/mixer/MixerHost.h"
#include "support/IdlePlayer.h"

// Texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Records Stop, SetOutput, Play, SetRate and the copy's output and volume as "Name(args)".
class RoutedPlayer final : public IdlePlayer {
  public:
    explicit RoutedPlayer(QStringList& log) : log_(log) {}
    bool playing = false;
    double rate = 1.0;
    std::int64_t volume = 0;

    bool isPlaying() override { return playing; }
    double GetRate() override { return rate; }
    std::int64_t getVolume() override { return volume; }
    void Stop() override {
        log_ << QStringLiteral("Stop()");
        playing = false;
    }
    void Play() override {
        log_ << QStringLiteral("Play()");
        playing = true;
    }
    void SetOutput(const QString& role, std::int64_t channel) override {
        log_ << QStringLiteral("SetOutput(%1,%2)").arg(role).arg(channel);
    }
    void SetRate(double r) override {
        log_ << QStringLiteral("SetRate(%1)").arg(r);
        rate = r;
    }
    bool SetCopyOutput(const QString& role, std::int64_t channel) override {
        log_ << QStringLiteral("SetCopyOutput(%1,%2)").arg(role).arg(channel);
        return true;
    }
    void setCopyVolume(std::int64_t v) override {
        log_ << QStringLiteral("setCopyVolume(%1)").arg(v);
    }
    std::array<std::int64_t, 3> eq{};  // bass, treble, mid
    QString name;                      // shown in the equaliser's log lines
    void setBassAndTreble(std::int64_t b, std::int64_t t, std::int64_t m) override {
        log_ << QStringLiteral("EQ%1(%2,%3,%4)").arg(name).arg(b).arg(t).arg(m);
        eq = {b, t, m};
    }
    void getBassAndTreble(std::int64_t& b, std::int64_t& t, std::int64_t& m) override {
        b = eq[0];
        t = eq[1];
        m = eq[2];
    }

  private:
    QStringList& log_;
};

class FakeMixerHost final : public MixerHost {
  public:
    FakeMixerHost() {
        players[1] = std::make_unique<RoutedPlayer>(log);
        players[4] = std::make_unique<RoutedPlayer>(log);
        players[1]->name = QStringLiteral("R");
        players[4]->name = QStringLiteral("L");
        autoGainLev = {1.0, 1.0};
        mastervol = 300;
    }

    // The main window's mix state.
    double mixlevel = 0;
    std::array<int, 5> outvolset{}, outvol{}, cuevol{}, fadenow{};
    std::int64_t pauseRamp = 0;
    std::array<double, 5> outpitch{1, 1, 1, 1, 1};
    std::array<double, 2> autoGainLev{};
    int masterLimit = 300;
    double mastervol = 0;
    int mastercuevol = 256;
    bool cueactive = false, splitMixPreviewMode = false, discreteoutput = false;
    double eplay = 0;
    QStringList cueNextPostAction;
    int segspeed = 180;
    bool mainloopSegueInProgress = false;
    bool playlistStarted = false;

    // The decks, by side: player index, playing, holding the next track.
    std::array<std::int64_t, 2> channel{4, 1};
    std::array<bool, 2> playing{false, false};
    std::array<bool, 2> next{false, false};
    std::array<bool, 2> heard{false, false};  // heard on the air (the replace warning's test)
    bool cueDirty = false;
    std::map<std::int64_t, std::unique_ptr<RoutedPlayer>> players;
    bool scripted = false;
    bool sameOutput = false;
    bool autoGainOn = false, soundCheck = false;
    bool previewVolumeShown = false;
    int previewVolume = -1;
    int ksel = 0;
    int queued = 3;

    // The operator and the clock of the sweeps: the clock moves only when the sweeps yield
    // (a tick each), or through `onPass`, which runs at every main-loop tick of a sweep.
    std::int64_t now = 1000;
    std::map<MixerKey, bool> keys;
    bool option = false, mouse = false;
    QPoint at;
    bool quitAsked = false;
    std::function<void()> onPass;
    int passes = 0;

    // Every call the mixer makes of the window, the player host and the decks' players, in
    // order.
    QStringList log;

    RoutedPlayer& deckPlayer(Side side) { return *players.at(channel[side]); }

    MixState state() override {
        return {&mixlevel,
                &outvolset,
                &outvol,
                &cuevol,
                &fadenow,
                &pauseRamp,
                &outpitch,
                &autoGainLev,
                &masterLimit,
                &mastervol,
                &mastercuevol,
                &cueactive,
                &splitMixPreviewMode,
                &discreteoutput,
                &eplay,
                &cueNextPostAction,
                &segspeed,
                &mainloopSegueInProgress,
                &playlistStarted};
    }
    std::int64_t deckChannel(Side side) override { return channel[side]; }
    bool deckPlaying(Side side) override { return playing[side]; }
    bool deckIsNext(Side side) override { return next[side]; }
    bool deckHeardOnAir(Side side) override { return heard[side]; }
    bool cueNextIsDirty() override { return cueDirty; }
    void focusDeck(Side side) override { log << QStringLiteral("focus(%1)").arg(int(side)); }
    void playDeck(Side side) override {
        log << QStringLiteral("play_click(%1)").arg(int(side));
        playing[side] = true;
        playlistStarted = true;  // as a deck's start does
    }
    void cueDeck(Side side) override {
        log << QStringLiteral("cue(%1)").arg(int(side));
        playing[side] = false;
    }
    bool deckPlayButtonLit(Side side) override { return playing[side]; }
    int queuedRows() override { return queued; }
    bool advanceWaitsForSound(std::function<void()>) override { return false; }
    void nextsong(bool mixerAdvance, const QDateTime&) override {
        log << QStringLiteral("nextsong(%1)").arg(mixerAdvance);
    }
    MyPlayer* player(std::int64_t index) override {
        auto found = players.find(index);
        return found == players.end() ? nullptr : found->second.get();
    }
    void changeVolume(std::int64_t balance, std::int64_t level, std::int64_t index) override {
        log << QStringLiteral("changeVolume(%1,%2,%3)").arg(balance).arg(level).arg(index);
    }
    bool isScriptedPlayer(std::int64_t) override { return scripted; }
    bool bothDecksUsingSameOutputAndChannel() override { return sameOutput; }
    void setPreviewVolume(int value) override { previewVolume = value; }
    void showPreviewVolume(bool visible) override { previewVolumeShown = visible; }
    bool autoGain() override { return autoGainOn; }
    void setAutoGain(bool on) override { autoGainOn = on; }
    bool useSoundCheck() override { return soundCheck; }
    void sendMidiCode(std::int64_t code, std::int64_t value) override {
        log << QStringLiteral("lamp(%1,%2)").arg(code).arg(value);
    }
    int focusCode() override { return ksel; }
    std::int64_t ticks() override { return now; }
    bool keyDown(MixerKey key) override { return keys[key]; }
    bool optionKey() override { return option; }
    bool mouseButtonDown() override { return mouse; }
    QPoint pointer() override { return at; }
    void mainloop() override {
        ++passes;
        if (onPass) onPass();
    }
    bool doEventsQuit() override {
        const bool asked = quitAsked;
        quitAsked = false;
        return asked;
    }
    void quitAfterSweep() override { log << QStringLiteral("quit"); }
    void flushEvents() override { log << QStringLiteral("flush"); }
    void yieldToOthers() override { ++now; }

    // The calls of the log that start with a prefix.
    QStringList calls(const QString& prefix) const {
        return log.filter(QRegularExpression("^" + prefix));
    }
};
