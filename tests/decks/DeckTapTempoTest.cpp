// The tap tempo window (the trimmed mean, its displays, keys and the modal and real-time
// series) and a deck's Tap: the tempo at normal speed stored in the tapped record, the cue
// preview of an idle deck, and the save into the media file 3 s after the last tap.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "DeckTestSupport.h"
#include "core/encodedecode_settings.h"
#include "decks/BPMtap.h"
#include "decks/DeckTempoWindow.h"
#include "decks/PlaybackState.h"
#include "support/DarkPalette.h"
#include "support/ToneStation.h"

namespace {

// On the program's dark window the instructions are drawn in the desktop's label colour.
TEST(TapTempoWindow, TheInstructionsReadOnTheDarkWindow) {
    DarkPalette dark;
    const auto closeWindow = [] {
        if (BPMtap* open = BPMtap::existing()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    closeWindow();  // one made under another palette
    BPMtap& window = BPMtap::instance();
    const QColor text = window.StaticText1()->palette().color(QPalette::WindowText);
    EXPECT_TRUE(DarkPalette::readsOn(text, window.palette().color(QPalette::Window)))
        << text.name().toStdString();
    closeWindow();
}

TEST(TapTempoMean, TrimsTheSlowAndFastEnds) {
    struct Case {
        std::vector<double> samples;
        double mean;
    };
    std::vector<double> oneToThirtySix;
    for (int i = 36; i >= 1; --i) oneToThirtySix.push_back(i);
    const Case cases[] = {
        {{120}, 120},
        {{140, 100, 120}, 120},           // up to 3 samples: none left out
        {{100, 110, 200, 120}, 110},      // 4: the fastest is left out
        {{90, 100, 110, 120, 300}, 105},  // 5: k = 1, the fastest
        {oneToThirtySix, 18.5},           // 36: indexes 7 to 28, values 8 to 29
    };
    for (Case c : cases) EXPECT_DOUBLE_EQ(BPMtap::trimmedMean(c.samples), c.mean);
    std::vector<double> none;
    EXPECT_TRUE(std::isnan(BPMtap::trimmedMean(none)));
}

// The tap window's microsecond clock, moved by hand, and a fresh window.
struct HandMovedMicroseconds {
    HandMovedMicroseconds() {
        BPMtap::resetForTesting();
        BPMtap::setMicrosecondSourceForTesting([this] { return micros; });
    }
    ~HandMovedMicroseconds() {
        BPMtap::resetForTesting();
        BPMtap::setMicrosecondSourceForTesting(nullptr);
    }
    double micros = 1e9;
};

class TapTempo : public ::testing::Test, protected HandMovedMicroseconds {
  protected:
    void tapEvery(double seconds, int taps, bool realTime) {
        for (int i = 0; i < taps; ++i) {
            micros += seconds * 1e6;
            if (realTime) {
                last = BPMtap::getBPMTapRealTime();
                clock.advance(std::int64_t(seconds * 60));
            } else {
                BPMtap::instance().tap_click(false);
            }
        }
    }
    // Runs modal tapping; `keys` are typed once the window is up.
    double modal(const std::function<void(BPMtap&)>& keys) {
        QTimer::singleShot(0, [&] { keys(BPMtap::instance()); });
        return BPMtap::getbpm(nullptr);
    }
    static void type(BPMtap& w, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&w, &press);
    }
    platform::ManualTickClock clock;
    double last = 0;
};

TEST_F(TapTempo, SeventeenTapsHalfASecondApartAre120OverEverySpan) {
    BPMtap& w = BPMtap::instance();
    EXPECT_EQ(w.bpmdis()->text(), QStringLiteral("000"));
    tapEvery(0.5, 1, false);
    EXPECT_EQ(w.countdis()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.bpmdis()->text(), QStringLiteral("000"));  // shown on even counts only
    tapEvery(0.5, 1, false);
    EXPECT_EQ(w.bpmdis()->text(), QStringLiteral("120"));
    micros += 0.25e6;  // a faster third beat: not shown until the fourth
    w.tap_click(false);
    EXPECT_EQ(w.bpmdis()->text(), QStringLiteral("120"));
    w.bpmreset_click();
    EXPECT_EQ(w.bpmdis()->text(), QStringLiteral("---"));
    tapEvery(0.5, 17, false);
    EXPECT_EQ(w.countdis()->text(), QStringLiteral("17"));
    EXPECT_EQ(w.a.size(), 36u);  // 16 one-beat, 8, 5, 4 and 3 over 2 to 5 beats
    for (double sample : w.a) EXPECT_NEAR(sample, 120, 1e-9);
    EXPECT_NEAR(w.AverageBPM(), 120, 1e-9);
}

TEST_F(TapTempo, ModalTappingEndsByCountByReturnOrByCancel) {
    EXPECT_NEAR(modal([&](BPMtap& w) {
                    for (int i = 0; i < 17; ++i) {
                        micros += 0.5e6;
                        type(w, Qt::Key_Space, QStringLiteral(" "));
                    }
                }),
                120, 1e-9);
    EXPECT_EQ(modal([&](BPMtap& w) { type(w, Qt::Key_Return, QStringLiteral("\r")); }), -1);
    EXPECT_TRUE(std::isnan(modal([&](BPMtap& w) {
        type(w, Qt::Key_Space, QStringLiteral(" "));
        type(w, Qt::Key_Y, QStringLiteral("y"));
    })));
    EXPECT_EQ(modal([&](BPMtap& w) {
                  micros += 0.5e6;
                  type(w, Qt::Key_Space, QStringLiteral(" "));
                  micros += 0.5e6;
                  type(w, Qt::Key_Space, QStringLiteral(" "));
                  type(w, Qt::Key_Escape, QString());
              }),
              -1);
    // "t": the long mode of 37 taps, named in the instruction; upper case does nothing.
    int shownAt17 = 0;
    QString instruction;
    const double tempo = modal([&](BPMtap& w) {
        type(w, Qt::Key_T, QStringLiteral("T"));
        EXPECT_EQ(w.countdis()->text(), QStringLiteral("0"));
        for (int i = 0; i < 37; ++i) {
            micros += 0.4e6;
            type(w, Qt::Key_T, QStringLiteral("t"));
            if (i == 16) shownAt17 = w.isVisible();
        }
        instruction = w.StaticText1()->text();
    });
    EXPECT_TRUE(shownAt17);
    EXPECT_TRUE(instruction.contains(QStringLiteral("T key")));
    EXPECT_TRUE(instruction.contains(QStringLiteral("37")));
    EXPECT_NEAR(tempo, 150, 1e-9);
    // Only the first "spacebar" (in any letter case) and the first "17" change.
    modal([&](BPMtap& w) {
        w.StaticText1()->setText(QStringLiteral("Tap the SPACEBAR 17 times (the spacebar, 17)"));
        type(w, Qt::Key_T, QStringLiteral("t"));
        instruction = w.StaticText1()->text();
        type(w, Qt::Key_Escape, QString());
    });
    EXPECT_EQ(instruction, QStringLiteral("Tap the T key 37 times (the spacebar, 17)"));
}

TEST_F(TapTempo, RealTimeTapsMakeASeriesUntilAPauseOfMoreThanFiveSeconds) {
    tapEvery(0.5, 1, true);
    EXPECT_TRUE(std::isnan(last));  // one tap: no tempo
    tapEvery(0.5, 3, true);
    EXPECT_NEAR(last, 120, 1e-9);
    // A doubled message (no time between two taps) is one tap, never an infinite tempo.
    last = BPMtap::getBPMTapRealTime();
    EXPECT_NEAR(last, 120, 1e-9);
    EXPECT_FALSE(BPMtap::instance().isVisible());
    clock.advance(301);
    micros += 5.1e6;
    last = BPMtap::getBPMTapRealTime();
    EXPECT_TRUE(std::isnan(last));  // a new series
    tapEvery(0.6, 1, true);
    EXPECT_NEAR(last, 100, 1e-9);
}

// ---- The deck's Tap ----

class RecordingTempoWindow final : public DeckTempoWindow {
  public:
    RecordingTempoWindow() : seam_(this) {}
    QStringList calls;
    void mixPreview(int deck) override { calls << QStringLiteral("preview %1").arg(deck); }
    void showSavedBpm() override { calls << QStringLiteral("saved"); }
    void searchLibraryByBpm(const QString& text) override {
        calls << QStringLiteral("search %1").arg(text);
    }

  private:
    ScopedSeam<DeckTempoWindow> seam_;
};

class StateView final : public PlaybackStateView {
  public:
    StateView() : seam_(this) {}
    PlaybackState state;
    const PlaybackState& playbackState() const override { return state; }

  private:
    ScopedSeam<PlaybackStateView> seam_;
};

class DeckTap : public ::testing::Test, protected DeckFixture, protected HandMovedMicroseconds {
  protected:
    DeckTap() {
        tonestation::writeTone(folder.filePath(QStringLiteral("a.wav")), 440, 0.2);
        tapped = library.add({});
        library.db().filepath(tapped, 0, folder.filePath(QStringLiteral("a.wav")));
        other = library.add({});
        left.setDbRecord(tapped);
    }
    void tapDeck(Controler& deck, double seconds, int taps) {
        for (int i = 0; i < taps; ++i) {
            micros += seconds * 1e6;
            clock.advance(std::int64_t(seconds * 60));
            deck.mixsetbpm_click();
        }
    }
    QString stored(std::int64_t record) { return library.db().bpm(record, 0); }
    QTemporaryDir folder;
    TestLibrary library;
    RecordingTempoWindow tempo;
    StateView view;
    std::int64_t tapped = 0, other = 0;
};

TEST_F(DeckTap, TheTempoAtNormalSpeedIsStoredAndTheHeardTempoShown) {
    struct Case {
        double factor;
        double beat;  // seconds between taps
        const char *stored, *shown;
    };
    const Case cases[] = {
        {1.0, 0.5, "120.0", "120.0"}, {1.2, 0.5, "100.0", "120.0"}, {0.8, 0.6, "125.0", "100.0"}};
    for (const Case& c : cases) {
        window.pitch[4] = c.factor;
        clock.advance(400);  // a new series
        tapDeck(left, c.beat, 4);
        EXPECT_EQ(stored(tapped), QString::fromLatin1(c.stored)) << c.factor;
        EXPECT_EQ(left.bpm->text(), QString::fromLatin1(c.shown)) << c.factor;
        EXPECT_EQ(left.bpm->TextColor(), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_TRUE(left.BPMAutoSave->isActive());
    }
}

TEST_F(DeckTap, NoTempoIsStoredFromOneTapTapsTooFarApartOrAStandingDeck) {
    tapDeck(left, 0.5, 1);
    EXPECT_EQ(stored(tapped), QStringLiteral("0.0"));
    EXPECT_FALSE(left.BPMAutoSave->isActive());
    EXPECT_TRUE(left.playing);  // the first tap starts the deck all the same
    tapDeck(left, 5.5, 3);      // every tap starts a new series
    EXPECT_EQ(stored(tapped), QStringLiteral("0.0"));
    window.pitch[4] = 0;  // a full dip: no tempo at normal speed follows
    tapDeck(left, 0.5, 4);
    EXPECT_EQ(stored(tapped), QStringLiteral("0.0"));
    EXPECT_FALSE(left.BPMAutoSave->isActive());
    // A deck without a track ignores taps.
    left.setDbRecord(0);
    tapDeck(left, 0.5, 4);
    EXPECT_TRUE(tempo.calls.filter(QStringLiteral("saved")).isEmpty());
}

// The right deck goes into the headphones whether it plays or not (the mixer keeps a deck
// heard on air on the air), the left deck only while its play button is dark.
TEST_F(DeckTap, TheTappedDeckGoesIntoTheHeadphonesWhenNoneIsThere) {
    struct Case {
        bool leftDeck, cueactive, discrete, lit;
        const char* call;  // or null
    };
    const Case cases[] = {
        {true, false, false, false, "preview 0"},  {true, false, true, false, "preview 0"},
        {true, true, false, false, nullptr},       {true, false, false, true, nullptr},
        {false, false, false, false, "preview 1"}, {false, false, true, false, nullptr},
        {false, true, false, false, nullptr},      {false, false, false, true, "preview 1"},
    };
    right.setDbRecord(other);
    for (const Case& c : cases) {
        Controler& deck = c.leftDeck ? left : right;
        view.state.cueactive = c.cueactive;
        view.state.discreteoutput = c.discrete;
        deck.playbutt->setValue(c.lit);
        tempo.calls.clear();
        deck.mixsetbpm_click();
        EXPECT_EQ(tempo.calls, c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList{})
            << c.leftDeck << c.cueactive << c.discrete << c.lit;
    }
}

TEST_F(DeckTap, TheSaveWritesTheTappedTracksFileThreeSecondsAfterTheLastTap) {
    tapDeck(left, 0.5, 4);
    EXPECT_EQ(left.BPMAutoSave->interval(), 3000);
    EXPECT_TRUE(left.BPMAutoSave->isSingleShot());
    left.setDbRecord(other);  // another track is loaded before the save
    left.BPMAutoSave_Action();
    const QFileInfo file(folder.filePath(QStringLiteral("a.wav")));
    EXPECT_EQ(encodedecode::resReadNew(11, file), QStringLiteral("120.0"));
    EXPECT_EQ(stored(other), QStringLiteral("0.0"));
    EXPECT_TRUE(library.db().libraryChanged());
    EXPECT_EQ(tempo.calls.filter(QStringLiteral("saved")).size(), 1);
    EXPECT_NE(left.bpm->TextColor(), QColor(0xFF, 0xFF, 0xFF));
}

// A second track tapped on the deck before the first one's save: the save writes both.
TEST_F(DeckTap, TwoTracksTappedWithinTheSaveDelayBothKeepTheirTempo) {
    tonestation::writeTone(folder.filePath(QStringLiteral("b.wav")), 440, 0.2);
    const std::int64_t second = library.add({});
    library.db().filepath(second, 0, folder.filePath(QStringLiteral("b.wav")));
    tapDeck(left, 0.5, 4);
    left.setDbRecord(second);
    clock.advance(400);  // a new series
    tapDeck(left, 0.6, 4);
    ASSERT_TRUE(left.BPMAutoSave->isActive());
    left.BPMAutoSave_Action();
    EXPECT_EQ(encodedecode::resReadNew(11, QFileInfo(folder.filePath(QStringLiteral("a.wav")))),
              QStringLiteral("120.0"));
    EXPECT_EQ(encodedecode::resReadNew(11, QFileInfo(folder.filePath(QStringLiteral("b.wav")))),
              QStringLiteral("100.0"));
    EXPECT_EQ(tempo.calls.filter(QStringLiteral("saved")).size(), 1);
}

TEST_F(DeckTap, SearchByBpmRoundsTheShownTempoOrTellsThatTheTrackHasNone) {
    left.searchBPM_MouseUp();
    EXPECT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(tempo.calls.isEmpty());
    library.db().bpm(tapped, 0, QStringLiteral("128.0"));
    struct Case {
        double factor;
        const char* search;
    };
    for (const Case& c :
         {Case{1.02, "search 131"}, Case{1.0, "search 128"}, Case{1.0 + 0.5 / 128, "search 129"}}) {
        window.pitch[4] = c.factor;
        left.updateBPMDisplay();
        tempo.calls.clear();
        left.searchBPM_MouseUp();
        EXPECT_EQ(tempo.calls, QStringList{QString::fromLatin1(c.search)})
            << left.bpm->text().toStdString();
    }
    left.setDbRecord(0);
    tempo.calls.clear();
    left.searchBPM_MouseUp();
    EXPECT_TRUE(tempo.calls.isEmpty());
}

}  // namespace
