/*
 * Stands in for the main window while deck code is tested. Each class hands itself to its seam as
 * it is built, so code that goes through the seam reaches the test's object. A test fills the
 * public fields with the answers it wants, runs the deck code, then compares the recorded texts,
 * which stand in the order of the calls. Plain getters leave no text, so asking them does not
 * disturb that order. Bool arguments are written as 1 or 0.
 */
#pragma once
// Doubles of what a deck's keys, loads, drops, track display and track menu reach of the main
// window: each records what it is asked as one text per call and answers from its fields.
// They install themselves while they live.
#include <QSet>
#include <QStringList>

#include "controls/PlaylistPaneHost.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "decks/DeckLoadWindow.h"
#include "decks/DeckPanesWindow.h"
#include "decks/PlaybackState.h"
#include "platform/Seam.h"

class FakeDeckKeys final : public DeckKeyWindow {
  public:
    FakeDeckKeys() : seam_(this) {}
    QSet<int> held;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QStringList calls;
    bool keynote = false;

    bool keyHeld(int key) override { return held.contains(key); }
    Qt::KeyboardModifiers modifiersHeld() override { return modifiers; }
    // Both arguments are ignored: the one flag answers for whatever key and modifiers are asked
    // about.
    bool keynoteShortcut(const QString&, Qt::KeyboardModifiers) override { return keynote; }
    void focusPaneList(int pane) override { calls << QStringLiteral("focusPaneList %1").arg(pane); }
    void focusSearchField() override { calls << QStringLiteral("focusSearchField"); }
    // Returning true reports the key as taken whatever it is, so a test cannot play a key without
    // a pad through this double.
    bool playHotKeyPad(const QString& key) override {
        calls << QStringLiteral("pad ") + key;
        return true;
    }
    void previewToggle() override { calls << QStringLiteral("previewToggle"); }
    // A null deck is written as "current": null with effect true gives "playPauseBreak current 1",
    // a deck whose Channel is 2 with effect false gives "playPauseBreak 2 0".
    void playPauseBreak(Controler* deck, bool effect) override {
        calls << QStringLiteral("playPauseBreak %1 %2")
                     .arg(deck ? QString::number(deck->Channel) : QStringLiteral("current"))
                     .arg(int(effect));
    }
    void segueNow() override { calls << QStringLiteral("segueNow"); }
    void segueClicked() override { calls << QStringLiteral("segueClicked"); }
    void slamToNext() override { calls << QStringLiteral("slamToNext"); }
    void removeSelectionFromLibrary() override { calls << QStringLiteral("removeFromLibrary"); }
    void mixer(MixerCommand command, int speed) override {
        // The command's numeric value is the index, so the names must stand in the order of
        // MixerCommand and a new command needs its name at its own place. Value 1 at speed 5 gives
        // "mixer SlamFade 5".
        static const char* names[] = {"CuePreview", "SlamFade", "AutoCross", "FadeCut",
                                      "SlamToggle", "Advance",  "FadeRight", "FadeLeft"};
        calls << QStringLiteral("mixer %1 %2").arg(names[int(command)]).arg(speed);
    }

  private:
    // Declared last so that it is built after the fields and destroyed before them: the double is
    // never installed while its fields are gone. The other doubles keep the same order.
    ScopedSeam<DeckKeyWindow> seam_;
};

class FakeDeckLoads final : public DeckLoadWindow {
  public:
    FakeDeckLoads() : seam_(this) {}
    QStringList calls;
    bool keepPlaying = false;  // the replace warning's answer
    std::int64_t librarySelected = 0, playlistSelected = 0;
    Controler* next = nullptr;  // set by makeNextDeck
    // Runs inside mainloop, so a test can change state in the middle of a load, at the point where
    // the real loop would let other events in.
    std::function<void()> onMainloop;

    void mainloop() override {
        calls << QStringLiteral("mainloop");
        // The text is already recorded here, so what the hook causes follows "mainloop" in the
        // list. An empty std::function would throw when called, hence the test.
        if (onMainloop) onMainloop();
    }
    bool warnReplacePlaying(bool current) override {
        calls << QStringLiteral("warn %1").arg(int(current));
        return keepPlaying;
    }
    void showOnAir(std::int64_t r) override { calls << QStringLiteral("onAir %1").arg(r); }
    // The number is written in its short form: 8.0 gives "intro 8" and 12.5 gives "intro 12.5".
    void setIntro(double s) override { calls << QStringLiteral("intro %1").arg(s); }
    void setOutputLevels(std::int64_t i, int set, int level) override {
        calls << QStringLiteral("levels %1 %2 %3").arg(i).arg(set).arg(level);
    }
    void resetAutoGain(bool left) override {
        calls << QStringLiteral("autoGain %1").arg(int(left));
    }
    void applyMixerLevels() override { calls << QStringLiteral("mixerLevels"); }
    void linkWaveStrip(Controler& d) override { calls << QStringLiteral("wave %1").arg(d.Channel); }
    void resetAdvance(bool m) override { calls << QStringLiteral("advance %1").arg(int(m)); }
    // Keeps a pointer to the caller's deck, not a copy, so next may be read only while that deck
    // lives. A later call replaces it, while the texts keep the whole sequence.
    void makeNextDeck(Controler& d) override {
        next = &d;
        calls << QStringLiteral("next %1").arg(d.Channel);
    }
    void cueForward() override { calls << QStringLiteral("cueForward"); }
    std::int64_t librarySelectedRecord() override { return librarySelected; }
    std::int64_t playlistSelectedRecord() override { return playlistSelected; }
    void insertNextRow(std::int64_t r) override { calls << QStringLiteral("insertRow %1").arg(r); }
    void insertLibrarySelectionNext() override { calls << QStringLiteral("insertLibrary"); }
    void movePlaylistSelectionNext() override { calls << QStringLiteral("movePlaylistRow"); }
    void queueFolderImport(const QString& p) override { calls << QStringLiteral("import ") + p; }

    // The calls that change the playlist or the roles, in order.
    QStringList playlistCalls() const {
        // Picks by the start of the text, so wording a new record with one of these beginnings
        // adds it to the result. From "mainloop", "insertRow 7", "levels 0 1 2", "next 2" it
        // returns "insertRow 7", "next 2".
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(u"insert") || c.startsWith(u"move") || c.startsWith(u"import") ||
                c.startsWith(u"next") || c == u"cueForward")
                out << c;
        return out;
    }

  private:
    ScopedSeam<DeckLoadWindow> seam_;
};

// Works as a small store rather than a log: what the setters write, the matching getters read
// back, so a test can preset a value or check the last one written. Only runTrackCommand adds a
// text. In the two-element arrays index 1 belongs to next.
class FakeDeckPanes final : public DeckPanesWindow {
  public:
    FakeDeckPanes() : seam_(this) {}
    bool mixer = false;
    std::int64_t nextRow = 0;
    QString serialTrigger;
    // Lies below every tick count from 0 up until setDoubleClickTicks replaces it.
    double clicks = -1000;
    std::int64_t albumArt[2] = {-99, -99};  // AlbumArt, AlbumArtNext; -99 untouched
    double progress[2] = {-1, -1};          // -1 hidden
    QSet<QString> available;
    QStringList commands;

    bool mixerShown() override { return mixer; }
    // The record is stored as given, 0 included, so a call with 0 can be told from no call, which
    // leaves -99.
    void showAlbumArt(bool next, std::int64_t r) override { albumArt[next ? 1 : 0] = r; }
    double albumArtProgress(bool next) override { return progress[next ? 1 : 0]; }
    void setAlbumArtProgress(bool next, double p) override { progress[next ? 1 : 0] = p; }
    std::int64_t nextRowRecord() override { return nextRow; }
    // Any key but "serialtrigger" gets a null string, which also compares equal to an empty one.
    QString nextRowMeta(const QString& key) override {
        return key == u"serialtrigger" ? serialTrigger : QString();
    }
    double doubleClickTicks() override { return clicks; }
    void setDoubleClickTicks(double t) override { clicks = t; }
    bool trackCommandAvailable(const QString& name) override { return available.contains(name); }
    // Does not look at the available set: a name that is not in it is recorded all the same, which
    // shows a caller that ran a command without heeding the answer.
    void runTrackCommand(const QString& name, std::int64_t r) override {
        commands << QStringLiteral("%1 %2").arg(name).arg(r);
    }

  private:
    ScopedSeam<DeckPanesWindow> seam_;
};

// The panes' selection as the main window keeps it (ksel, the selected record).
class FakePanes final : public PlaylistPaneHostDefaults {
  public:
    FakePanes() : seam_(this) {}
    int refreshes = 0;
    // Counted rather than logged; the rest of the host's behaviour comes from the inherited
    // defaults.
    void refreshButtons() override { ++refreshes; }

  private:
    ScopedSeam<PlaylistPaneHost> seam_;
};

// The playback state the decks read (output mode, the deck on air).
class FakePlaybackState final : public PlaybackStateView {
  public:
    FakePlaybackState() : seam_(this) {}
    PlaybackState state;
    // Returns a reference to the public field, so a test's change to state is seen at the next
    // read, even through a reference taken earlier.
    const PlaybackState& playbackState() const override { return state; }

  private:
    ScopedSeam<PlaybackStateView> seam_;
};
