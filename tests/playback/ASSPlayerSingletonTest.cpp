// The scripted player over a recording script: start-up, the error policy of its handler
// calls, opening (one subscription track at a time, private copies), the caches, the laws
// of volume and seeking, the output lock and its warnings, and the per-slot proxies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AVEngineTestSupport.h"
#include "ScriptedPlayerSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"
#include "playback/ASSPlayer.h"
#include "playback/AUPlayerHost.h"
#include "support/WaitUntil.h"

namespace {

struct RecordingAlert final : encodedecode::AlertServiceDefaults {
    QStringList shown;
    void dialog(const QString& m) override { shown << m; }
    using encodedecode::AlertServiceDefaults::dialog;
};

// Routes each role to a device of the same name, pair as the test sets it.
struct RoleRouting final : AUPlayerHostDefaults {
    std::int64_t pair = 0;
    std::map<QString, std::uint32_t> ids{{"outPlay", 10}, {"outCue", 20}};
    void getDivertOutputProxyKey(QString& role, QString& name, std::int64_t& p,
                                 std::uint32_t& id) override {
        name = role == QLatin1String("outPlay") ? QStringLiteral("Desk") : QStringLiteral("Booth");
        p = pair;
        id = ids[role];
    }
};

class ScriptedPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(writeFile(path("a.m4p")));
        QDir(dir.path()).mkpath(QStringLiteral("Apple Music"));
        ASSERT_TRUE(writeFile(path("Apple Music/s1.m4p")));
        ASSERT_TRUE(writeFile(path("Apple Music/s2.m4p")));
        services.length = 180;  // every file's own length
        // The test files' bit rate is a purchase's unless a test says otherwise.
        ass.bitRateProbe = [](const QString&) -> std::int64_t { return 128000; };
        ass.setWarningStamp([this](const QString& s) { lastWarning = s; });
    }
    static bool writeFile(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write("protected") > 0;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QFileInfo file(const char* name) const { return QFileInfo(path(name)); }
    void open(std::int64_t slot, const char* name, std::int64_t record = 5) {
        ass.channel = slot;
        ass.OpenFile(file(name), record, false);
    }
    std::optional<ScriptReply> callWith(const QString& handler, ScriptError e) {
        script.state.errors[handler] = e;
        return ass.callAS(handler, {});
    }

    TestSettings settings;
    QTemporaryDir dir;
    platform::ManualTickClock clock{100000};
    FakeHostServices services;
    RecordingAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts{&alert};
    FakeScriptedHost host;
    ScopedSeam<ASSPlayerHost> hosted{&host};
    RoleRouting routing;
    ScopedSeam<AUPlayerHost> routed{&routing};
    UseRecordingScript script;
    QString lastWarning;
    ASSPlayerSingleton ass;
};

TEST_F(ScriptedPlayer, ANewPlayerAndItsStartUpOnce) {
    EXPECT_EQ(ass.channel, 0);
    EXPECT_EQ(ass.outputLockChannel, -1);
    EXPECT_FALSE(ass.inited);
    EXPECT_EQ(ass.script(), nullptr);
    EXPECT_EQ(ass.myQTDoc.size(), 11u);
    ass.channel = 11;  // outside every slot array
    EXPECT_THROW(ass.isPlaying(), std::exception);

    script.state.compiles = false;
    script.state.compileError.message = QStringLiteral("no bus");
    ass.init();
    ASSERT_EQ(alert.shown.size(), 1);
    EXPECT_EQ(alert.shown[0],
              QStringLiteral("There was an error setting up the DRM playback engine.\n\nno "
                             "bus\n\nUnknown error\n\nUnknown error"));
    PlayerScript* made = ass.script();
    ass.init();  // once per run: no second message, the same script
    EXPECT_EQ(alert.shown.size(), 1);
    EXPECT_EQ(ass.script(), made);
    EXPECT_TRUE(ass.inited);
}

TEST_F(ScriptedPlayer, HandlerErrorsBecomeWarningsByTheirKind) {
    const auto err = [](const char* m, const char* n) {
        return ScriptError{QString::fromUtf8(m), QString::fromUtf8(n), std::nullopt};
    };
    open(2, "a.m4p");
    ASSERT_EQ(ass.myQTDoc[2], QStringLiteral("doc1"));
    struct Case {
        const char* handler;
        ScriptError error;
        bool documentsRunning;
        const char* reportStarts;  // nullptr: nothing shown, no stamp
        bool forgetsDocument;
    };
    const Case cases[] = {
        // Not running while it runs after all: silent.
        {"stopQT", err("Application isn’t running.", "-600"), true, nullptr, false},
        // Not running: the do-not-close warning, with the player's name in the message.
        {"stopQT", err("Application isn’t running.", "-600"), false,
         "\rWarning: Do not close the document player (vlc)", true},
        // The document is gone: silent, opened again next time.
        {"stopQT", err("Can’t get document", "-1728"), true, nullptr, true},
        {"stopQT", err("The document player (vlc) got an error", "-10006"), true, nullptr, true},
        {"stopQT", err("Connection is invalid.", "-609"), true, "\rDRM Playback error: ", false},
        {"stopQT", ScriptError{}, true, "\rDRM Playback error: Unknown error (0)\r", false},
        // The media player's error as it gave it; its -600 names it, not the document player.
        {"stopITunes", err("The media player (vlc) got an error: x", "-2700"), true,
         "\rDRM Playback error: The media player (vlc) got an error: x (-2700)\r", false},
        {"stopITunes", err("Application isn’t running.", "-600"), false,
         "\rWarning: Do not close the media player (vlc) while it plays subscription tracks.",
         false},
    };
    for (const Case& c : cases) {
        ass.channel = 2;
        ass.myQTDoc[2] = QStringLiteral("doc1");
        script.state.documentsRunning = c.documentsRunning;
        host.lines.clear();
        lastWarning.clear();
        EXPECT_FALSE(callWith(QString::fromUtf8(c.handler), c.error));
        if (c.reportStarts) {
            ASSERT_EQ(host.lines.size(), 1u) << c.handler;
            EXPECT_TRUE(host.lines[0].text.startsWith(QString::fromUtf8(c.reportStarts)))
                << host.lines[0].text.toStdString();
            EXPECT_TRUE(host.lines[0].compact);
            EXPECT_FALSE(host.lines[0].popover);
            EXPECT_TRUE(lastWarning.endsWith(QLatin1Char('\t') + host.lines[0].text))
                << lastWarning.toStdString() << " / " << host.lines[0].text.toStdString();
        } else {
            EXPECT_TRUE(host.lines.empty()) << c.handler;
            EXPECT_TRUE(lastWarning.isEmpty());
        }
        EXPECT_EQ(ass.myQTDoc[2] == QLatin1String("1"), c.forgetsDocument) << c.handler;
    }
    // The not-running message names the player in place of "Application".
    script.state.documentsRunning = false;
    host.report.clear();
    callWith(QStringLiteral("stopQT"), err("Application isn’t running.", "-600"));
    EXPECT_TRUE(
        host.report.contains(QStringLiteral("The document player (vlc) isn’t running. (-600)")));
    // A text the report already holds is not appended again, but stamped again.
    host.lines.clear();
    clock.advance(5);
    callWith(QStringLiteral("stopQT"), err("Application isn’t running.", "-600"));
    EXPECT_TRUE(host.lines.empty());
    EXPECT_TRUE(lastWarning.startsWith(QString::number(clock.now()) + QLatin1Char('\t')));

    // Not allowed to control the players: once per error and file.
    host.lines.clear();
    callWith(QStringLiteral("stopQT"), err("Not authorized", "-1743"));
    callWith(QStringLiteral("stopQT"), err("Not authorized", "-1743"));
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_TRUE(
        host.lines[0].text.startsWith(QStringLiteral("\rWarning: The session bus refused")));
    open(2, "Apple Music/s1.m4p");
    host.report.clear();
    callWith(QStringLiteral("stopQT"), err("Not authorized", "-1743"));
    EXPECT_EQ(host.lines.size(), 2u);  // another file: shown again

    // A failure of the platform itself is dropped: nothing shown, no reply.
    host.lines.clear();
    script.state.throwOnRun = true;
    EXPECT_FALSE(ass.callAS(QStringLiteral("stopQT"), {}));
    EXPECT_TRUE(host.lines.empty());
}

TEST_F(ScriptedPlayer, DocumentNamesAreReadAndOpenedAgainOnlyWhenMarked) {
    EXPECT_EQ(documentNameOf(documentDescription(QStringLiteral("My \"Doc\" 2"))),
              QStringLiteral("My \"Doc\" 2"));
    EXPECT_EQ(documentNameOf(QStringLiteral("nothing")), QString());
    open(1, "a.m4p");
    EXPECT_EQ(ass.getDocument(1), QStringLiteral("doc1"));
    ass.myQTDoc[1].clear();  // empty: handed on, nothing opened
    EXPECT_EQ(ass.getDocument(1), QString());
    ass.myQTDoc[1] = QStringLiteral("1");
    EXPECT_EQ(ass.getDocument(1), QStringLiteral("doc2"));
    ass.myQTDoc[1] = QStringLiteral("1");
    script.state.noDocumentReply = true;
    EXPECT_EQ(ass.getDocument(1), QStringLiteral("1"));
    EXPECT_EQ(script.state.count(QStringLiteral("openFileQT")), 3);
}

TEST_F(ScriptedPlayer, OpeningStopsClosesAndLeavesTheTrackPaused) {
    open(0, "a.m4p", 9);
    EXPECT_EQ(ass.dbRecord(), 9);
    EXPECT_FALSE(ass.useiTunes[0]);
    EXPECT_EQ(ass.myRate[0], 1.0);
    EXPECT_EQ(script.state.handlers(),
              (QStringList{"openFileQT", "stopQT"}));  // nothing was open before
    script.state.calls.clear();
    ass.OpenFile(QFileInfo(), 0, false);  // unload: stop, close, nothing else
    EXPECT_EQ(script.state.handlers(), (QStringList{"stopQT", "setCloseQT"}));
    EXPECT_EQ(ass.dbRecord(), 0);
    EXPECT_TRUE(ass.myFile[0].filePath().isEmpty());

    // While the program quits full screen, the old track is left as it is.
    open(0, "a.m4p");
    script.state.calls.clear();
    host.fullScreen = true;
    encodedecode::setQuitnow(true);
    ass.OpenFile(QFileInfo(), 0, false);
    encodedecode::setQuitnow(false);
    EXPECT_TRUE(script.state.calls.empty());
}

// Which opened files play through the media application: the folder name in any letter
// case, the bit rate of a protected file, and a protected file whose rate cannot be read.
TEST_F(ScriptedPlayer, ProtectedFilesOfASubscriptionOrOfNoReadableRatePlayInTheApplication) {
    QDir(dir.path()).mkpath(QStringLiteral("apple music"));
    ASSERT_TRUE(writeFile(path("apple music/s3.M4P")));
    ASSERT_TRUE(writeFile(path("b.m4p")));
    ASSERT_TRUE(writeFile(path("c.m4p")));
    ASSERT_TRUE(writeFile(path("plain.mp3")));
    struct Case {
        const char* name;
        std::int64_t bits;  // what the probe reads; -1: the file itself is measured
        bool inApplication;
    };
    const Case cases[] = {
        {"apple music/s3.M4P", 128000, true},
        {"b.m4p", 256000, true},
        {"b.m4p", 160000, false},
        {"c.m4p", -1, true},
        {"plain.mp3", -1, false},
    };
    for (const Case& c : cases) {
        if (c.bits < 0)
            ass.bitRateProbe = {};
        else
            ass.bitRateProbe = [&c](const QString&) { return c.bits; };
        open(0, c.name);
        EXPECT_EQ(ass.useiTunes[0], c.inApplication) << c.name << " " << c.bits;
        open(0, "a.m4p");  // another file, so that the next opening asks again
    }
}

TEST_F(ScriptedPlayer, OneSubscriptionTrackAtATime) {
    script.state.answers[QStringLiteral("openFileITunes")] = 64.0;
    open(0, "Apple Music/s1.m4p");
    EXPECT_TRUE(ass.useiTunes[0]);
    EXPECT_DOUBLE_EQ(ass.iTunesInitVolume, 64.0);
    ass.channel = 3;
    EXPECT_TRUE(ass.isiTunesBusy());
    ass.channel = 0;
    EXPECT_FALSE(ass.isiTunesBusy());  // its own track does not count
    EXPECT_TRUE(ass.usingiTunes());

    // A second one is refused at once and stamped, its warning shown only by a refusal
    // 210 ticks or more later, in its popover with Don't Show, and then not again.
    const struct {
        int advance;
        std::size_t shown;
    } refusals[] = {{0, 0}, {209, 0}, {1, 1}, {300, 1}};
    for (const auto& r : refusals) {
        clock.advance(r.advance);
        lastWarning.clear();
        open(3, "Apple Music/s2.m4p");
        EXPECT_TRUE(ass.myFile[3].filePath().isEmpty());
        EXPECT_FALSE(ass.useiTunes[3]);
        EXPECT_TRUE(lastWarning.contains(QStringLiteral("Only one Apple Music")));
        ASSERT_EQ(host.lines.size(), r.shown) << "after " << r.advance;
    }
    EXPECT_TRUE(host.lines[0].popover);
    EXPECT_TRUE(host.lines[0].dontShow);
    // The slot holding the track may open another.
    open(0, "Apple Music/s2.m4p");
    EXPECT_TRUE(ass.useiTunes[0]);
    EXPECT_DOUBLE_EQ(ass.iTunesInitVolume, 64.0);  // taken once

    // Don't Show: never again.
    encodedecode::resWrite(QStringLiteral("true"), SettingsIds::DrmWarningOff, QFileInfo(), true);
    open(4, "Apple Music/s1.m4p");
    EXPECT_EQ(host.lines.size(), 1u);
}

TEST_F(ScriptedPlayer, TheMediaApplicationsVolumeDefaultsTo50AndComesBackOnStop) {
    open(0, "Apple Music/s1.m4p");  // no readable volume
    EXPECT_DOUBLE_EQ(ass.iTunesInitVolume, 50.0);
    const auto lastVolume = [&] {
        for (auto it = script.state.calls.rbegin(); it != script.state.calls.rend(); ++it)
            if (it->handler == QLatin1String("setVolumeITunes")) return it->params[0].toDouble();
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(lastVolume(), 50.0);  // Stop after the open gave it back
    ass.setVolume(0);
    EXPECT_DOUBLE_EQ(lastVolume(), 2.0);  // never below 2
    ass.setVolume(128);
    EXPECT_NEAR(lastVolume(), 25.2, 0.05);
    ass.setVolume(400);
    EXPECT_DOUBLE_EQ(lastVolume(), 100.0);
}

TEST_F(ScriptedPlayer, TheSameFileInTwoSlotsPlaysAPrivateCopy) {
    open(0, "a.m4p");
    open(1, "a.m4p");
    ASSERT_TRUE(ass.deleteTempFile[1]);
    const QString copy = ass.myFile[1].absoluteFilePath();
    EXPECT_TRUE(copy.startsWith(ASSPlayerSingleton::tempFolder()));
    EXPECT_TRUE(ass.myFile[1].fileName().startsWith(QStringLiteral("a TEMP-")));
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(QFile::permissions(ASSPlayerSingleton::tempFolder()) & QFile::ReadOther,
              QFileDevice::Permissions());
    ass.channel = 1;
    ass.setClose();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(path("a.m4p")));
}

// What the players tell after their handlers returned. A refusal leaves the slot's track as
// one that did not open: its length reads 0, the steps after it ask no player, a
// subscription slot frees the media application, and the failure is reported once. A refusal
// of a document no slot holds changes nothing; a kept call that failed goes through the
// same error policy as a call that failed at once.
TEST_F(ScriptedPlayer, FailuresToldLaterGoToTheirSlot) {
    open(0, "a.m4p");
    open(3, "Apple Music/s1.m4p");
    ass.channel = 0;
    EXPECT_DOUBLE_EQ(ass.GetDuration(), 180.0);  // the file's own length meanwhile
    ASSERT_NE(script.state.script, nullptr);
    const RecordingScript& players = *script.state.script;
    const ScriptError refusal{QStringLiteral("The document player (vlc) got an error: The file "
                                             "a.m4p couldn’t be opened."),
                              QStringLiteral("-10000"),
                              {}};
    players.failLater({QStringLiteral("openFileQT"), QStringLiteral("doc9"), refusal, true});
    EXPECT_TRUE(host.lines.empty());

    players.failLater({QStringLiteral("openFileQT"), ass.myQTDoc[0], refusal, true});
    players.failLater({QStringLiteral("openFileITunes"), QString(), refusal, true});
    ASSERT_EQ(host.lines.size(), 1u);  // the same text once
    EXPECT_TRUE(host.report.contains(QStringLiteral("DRM Playback error: ") + *refusal.message));
    EXPECT_TRUE(lastWarning.contains(*refusal.message));
    script.state.calls.clear();
    for (const std::int64_t slot : {0, 3}) {
        ass.channel = slot;
        EXPECT_EQ(ass.GetDuration(), 0.0) << slot;
        ass.SetPosition(3);
        ass.setVolume(100);
        ass.Play();
        ass.Stop();
    }
    EXPECT_TRUE(script.state.calls.empty()) << script.state.handlers().join(' ').toStdString();
    ass.channel = 0;
    EXPECT_FALSE(ass.isiTunesBusy());

    // Opened again, the track is a new open.
    open(0, "a.m4p");
    EXPECT_DOUBLE_EQ(ass.GetDuration(), 180.0);
    players.failLater(
        {QStringLiteral("setPositionQT"), ass.myQTDoc[0],
         ScriptError{QStringLiteral("Can’t get document"), QStringLiteral("-1728"), {}}, false});
    EXPECT_EQ(ass.myQTDoc[0], QStringLiteral("1"));
}

TEST_F(ScriptedPlayer, DurationAndPositionComeFromCaches) {
    open(0, "a.m4p");
    script.state.calls.clear();
    EXPECT_EQ(ass.GetDuration(), 180.0);  // the first from the file, no handler
    EXPECT_EQ(script.state.count(QStringLiteral("getDurationQT")), 0);
    clock.advance(3599);
    EXPECT_EQ(ass.GetDuration(), 180.0);
    EXPECT_EQ(script.state.count(QStringLiteral("getDurationQT")), 0);
    struct Case {
        QVariant reply;
        double want;
        std::int64_t holds;
    };
    const Case cases[] = {
        {4000.0, 180, 3600}, {QVariant(), 180, 3600}, {0.5, 0.5, 3600}, {200.0, 200, 39600}};
    for (const Case& c : cases) {
        clock.advance(40000);
        script.state.answers[QStringLiteral("getDurationQT")] = c.reply;
        const int before = script.state.count(QStringLiteral("getDurationQT"));
        EXPECT_EQ(ass.GetDuration(), c.want);
        EXPECT_EQ(script.state.count(QStringLiteral("getDurationQT")), before + 1);
        clock.advance(c.holds - 1);
        ass.GetDuration();
        EXPECT_EQ(script.state.count(QStringLiteral("getDurationQT")), before + 1);
    }

    // Paused: the last position, no call; playing: asked at most every 30 ticks.
    script.state.answers[QStringLiteral("getPositionQT")] = 12.5;
    ass.GetPosition();
    EXPECT_EQ(script.state.count(QStringLiteral("getPositionQT")), 0);
    ass.playing[0] = true;
    EXPECT_EQ(ass.GetPosition(), 12.5);
    clock.advance(29);
    ass.GetPosition();
    EXPECT_EQ(script.state.count(QStringLiteral("getPositionQT")), 1);
    clock.advance(1);
    ass.GetPosition();
    EXPECT_EQ(script.state.count(QStringLiteral("getPositionQT")), 2);
    // Seeking: never past the end, never before the start, nothing sent twice.
    ass.SetPosition(500);
    EXPECT_DOUBLE_EQ(ass.lastPOS[0], 199.0);
    ass.SetPosition(199);
    EXPECT_EQ(script.state.count(QStringLiteral("setPositionQT")), 1);
    services.length = 0;
    ASSERT_TRUE(writeFile(path("b.m4p")));
    open(0, "b.m4p");
    ass.SetPosition(3);
    EXPECT_DOUBLE_EQ(ass.lastPOS[0], 0.0);  // a track of no length: its start, not -1
}

// The sound server goes under the outside players: the slot on air is paused where it stands
// and stays there, every slot holding a track cannot be heard and a start waits; once the
// server is back the players open their outputs again, and each slot goes on from where it
// stood at its volume, playing if it plays.
TEST_F(ScriptedPlayer, TheSlotsStandWhileTheSoundServerIsGoneAndGoOnOnceItIsBack) {
    ASSERT_TRUE(writeFile(path("b.m4p")));
    open(0, "a.m4p");
    open(1, "b.m4p");
    ass.channel = 0;
    ass.setVolume(255);
    ass.Play();
    script.state.answers[QStringLiteral("getPositionQT")] = 42.5;
    script.state.calls.clear();
    ass.soundServerGone(true);
    EXPECT_EQ(script.state.handlers(), (QStringList{"getPositionQT", "stopQT"}));
    for (std::int64_t s : {0, 1}) {
        ass.channel = s;
        EXPECT_TRUE(ass.outputLost()) << "slot " << s;
    }
    ass.channel = 2;
    EXPECT_FALSE(ass.outputLost());  // it holds nothing

    script.state.answers[QStringLiteral("getPositionQT")] = 50.0;
    clock.advance(100);
    ass.channel = 0;
    EXPECT_EQ(ass.GetPosition(), 42.5);
    ass.SetRate(1.5);
    ass.channel = 1;
    ass.Play();
    EXPECT_EQ(script.state.calls.size(), 2u) << script.state.handlers().join(u',').toStdString();

    script.state.calls.clear();
    ass.soundServerGone(false);
    EXPECT_EQ(script.state.handlers(),
              (QStringList{"reopenOutputs", "setPositionQT", "setVolumeQT", "setRateQT",
                           "setPositionQT", "setVolumeQT", "setRateQT"}));
    EXPECT_EQ(script.state.calls.at(1).params, (QVariantList{"doc1", 42.5}));
    EXPECT_EQ(script.state.calls.at(3).params, (QVariantList{"doc1", 1.5}));
    EXPECT_EQ(script.state.calls.at(4).params, (QVariantList{"doc2", 0.0}));
    ass.channel = 0;
    EXPECT_FALSE(ass.outputLost());
}

// A sound server that stands still keeps the players' outputs: the slot on air is paused
// where it stands and nothing can hear a slot meanwhile; once it answers each plays on from
// where its player is, with no output opened again and nothing sought. A server that goes
// while it stands is followed as gone, and its return opens the outputs again.
TEST_F(ScriptedPlayer, TheSlotsStandWhileTheSoundServerStandsStillAndPlayOnWhereTheyAre) {
    open(0, "a.m4p");
    ass.channel = 0;
    ass.setVolume(255);
    ass.Play();
    script.state.answers[QStringLiteral("getPositionQT")] = 42.5;
    script.state.calls.clear();
    ass.soundServerStandsStill(true);
    EXPECT_EQ(script.state.handlers(), (QStringList{"getPositionQT", "stopQT"}));
    EXPECT_TRUE(ass.outputLost());
    EXPECT_FALSE(ass.anySlotLost()) << "a server that stands still is told by its own watch";

    script.state.calls.clear();
    ass.soundServerStandsStill(false);
    EXPECT_EQ(script.state.handlers(), (QStringList{"setVolumeQT", "setRateQT"}));
    EXPECT_FALSE(ass.outputLost());

    ass.soundServerStandsStill(true);
    ass.soundServerGone(true);
    ass.soundServerStandsStill(false);
    EXPECT_TRUE(ass.outputLost()) << "still gone";
    script.state.calls.clear();
    ass.soundServerGone(false);
    EXPECT_EQ(script.state.handlers(),
              (QStringList{"reopenOutputs", "setPositionQT", "setVolumeQT", "setRateQT"}));
}

TEST_F(ScriptedPlayer, ASubscriptionTrackReportsASecondLessAndStopsItselfInManualMode) {
    open(0, "Apple Music/s1.m4p");
    EXPECT_EQ(ass.GetDuration(), 179.0);
    ass.Play();
    script.state.answers[QStringLiteral("getPositionITunes")] = 178.5;
    host.autoSeg = true;
    clock.advance(31);
    ass.GetPosition();
    EXPECT_TRUE(ass.playing[0]);
    host.autoSeg = false;
    clock.advance(31);
    ass.GetPosition();
    EXPECT_FALSE(ass.playing[0]);
    // The rate pauses and resumes it.
    ass.SetRate(1.0);
    EXPECT_TRUE(ass.playing[0]);
    ass.SetRate(0.05);
    EXPECT_FALSE(ass.playing[0]);
    EXPECT_EQ(script.state.count(QStringLiteral("setRateQT")), 0);
}

TEST_F(ScriptedPlayer, PlayRoutesOnceAndTheOutputLockPassesOn) {
    open(2, "a.m4p");
    open(4, "Apple Music/s1.m4p");
    ass.channel = 2;
    ass.Play();
    EXPECT_EQ(script.state.count(QStringLiteral("setRateQT")), 1);
    EXPECT_EQ(ass.outputLockChannel, 2);
    EXPECT_TRUE(ass.didSetOutput);
    EXPECT_EQ(script.state.output, QStringLiteral("Desk"));
    EXPECT_EQ(ass.outputDeviceName[2], QStringLiteral("outPlay"));
    ass.channel = 4;
    ass.Play();
    EXPECT_EQ(script.state.count(QStringLiteral("playITunes")), 1);
    EXPECT_EQ(ass.outputLockChannel, 2);

    // Slot 4 asks for another device while slot 2 owns the output: refused with a warning,
    // shown once; the same request again only stamps.
    ass.channel = 4;
    ass.SetOutput(QStringLiteral("outCue"), 0);
    EXPECT_EQ(script.state.output, QStringLiteral("Desk"));
    EXPECT_TRUE(ass.outputDeviceName[4].isEmpty());
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_TRUE(host.lines[0].text.contains(QStringLiteral("Only one 'Protected'")));
    lastWarning.clear();
    ass.SetOutput(QStringLiteral("outCue"), 0);
    EXPECT_EQ(host.lines.size(), 1u);
    EXPECT_FALSE(lastWarning.isEmpty());
    // The device last accepted passes.
    ass.SetOutput(QStringLiteral("outPlay"), 0);
    EXPECT_EQ(ass.outputDeviceName[4], QStringLiteral("outPlay"));

    // Stopping the owner hands the lock to the other playing slot; stopping that frees it.
    ass.channel = 2;
    ass.Stop();
    EXPECT_EQ(ass.outputLockChannel, 4);
    ass.channel = 4;
    ass.Stop();
    EXPECT_EQ(ass.outputLockChannel, -1);
    // Closing the last slot gives the players their own output back.
    ass.setClose();
    ass.channel = 2;
    ass.setClose();
    EXPECT_FALSE(ass.didSetOutput);
    EXPECT_TRUE(script.state.output.isEmpty());
}

TEST_F(ScriptedPlayer, AHigherChannelPairNeedsAnAggregateDevice) {
    services.devices = {QStringLiteral("Desk"), QStringLiteral("Desk 3+4")};
    services.ids = {10, 34};
    routing.pair = 1;
    open(0, "a.m4p");
    ass.SetOutput(QStringLiteral("outPlay"), 0);
    EXPECT_EQ(script.state.output, QStringLiteral("Desk 3+4"));
    EXPECT_TRUE(host.lines.empty());
    // No row for the pair: the sound server is asked for a sink of its own, and the warning
    // waits for its answer (the caller never waits for the server).
    services.devices = {QStringLiteral("Desk")};
    services.ids = {10};
    script.state.pairSinks = {QStringLiteral("Desk 3+4")};
    ass.SetOutput(QStringLiteral("outPlay"), 0);
    EXPECT_EQ(script.state.output, QStringLiteral("Desk 3+4"));
    script.state.pairSinks.clear();
    ass.SetOutput(QStringLiteral("outPlay"), 0);
    ass.SetOutput(QStringLiteral("outPlay"), 0);
    EXPECT_TRUE(host.lines.empty());
    ASSERT_TRUE(waitUntil([&] { return !host.lines.empty(); }));
    QCoreApplication::processEvents();  // the second answer, posted with the first
    ASSERT_EQ(host.lines.size(), 1u);   // once per slot
    EXPECT_TRUE(host.lines[0].text.contains(QStringLiteral("module-remap-sink")));
    EXPECT_EQ(script.state.output, QStringLiteral("Desk"));  // the device's own 1+2
}

TEST_F(ScriptedPlayer, TheDocumentWindowIsParkedAwayFromThePanel) {
    // No main window here: the panel reads as "bottom".
    EXPECT_EQ(ass.getQTWindowPos(), std::make_pair(-350, 1));
}

TEST_F(ScriptedPlayer, ProxiesHandTheirSlotOverOnEveryCall) {
    ASSPlayer right(&ass, 0), left(&ass, 3);
    right.setVolume(200);
    left.setVolume(50);
    EXPECT_EQ(right.getVolume(), 200);
    EXPECT_EQ(left.getVolume(), 50);
    EXPECT_EQ(ass.channel, 3);
    EXPECT_TRUE(left.isPitchLocked());
    EXPECT_FALSE(left.isLooping());
    EXPECT_EQ(ass.channel, 3);
    right.isPlaying();
    EXPECT_EQ(ass.channel, 0);
    ASSPlayer nobody(nullptr, 2);
    EXPECT_THROW(nobody.Play(), std::exception);
}

}  // namespace
