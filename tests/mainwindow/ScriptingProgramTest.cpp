// The program itself on a session bus of the test's own, driven with `gdbus call` as a script
// and a desktop media widget drive it: a saved playlist opened by a script starts playing, a
// segue and an inserted track with interrupt change what is on air, MPRIS shows the title of
// the track on air; a second start with a file hands the file to the running program, which
// plays it next, and ends at once. A script's Quit while a deck sounds, its question left
// unanswered, ends the run cleanly with the play in the day's log. A fatal signal leaves the
// program's own crash report, which the next start offers.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "support/PrivateBus.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace {

constexpr char kSuite[] = "com.brunholdmedia.Kelvara";
constexpr char kMpris[] = "org.mpris.MediaPlayer2.kelvara";

struct BusStation {
    PrivateBus bus;
    QTemporaryDir home;
    QProcess program;
    QByteArray output;
    tonestation::Station station;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = programEnvironment(home.path());
        env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
        return env;
    }
    // A station whose saved playlist "Tones" waits to be opened (events off). Its events list
    // is emptied: a ticked "At Startup" row would switch the events on at the first pass and
    // open the playlist again behind the script's back.
    void writeStation() {
        station = tonestation::writeStation(home.path(), {440, 550, 660, 880}, 60, "00:55.00", 1.0);
        QFile events(station.eventsFile());
        if (events.open(QIODevice::WriteOnly)) events.write("D** ---- Kelvara Events List\n");
        QSettings settings(home.path() + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("3032"), QStringLiteral("0"));
    }
    QString gdbus(const QString& destination, const QString& path, const QString& method,
                  const QStringList& arguments = {}) {
        QProcess call;
        call.setProcessChannelMode(QProcess::MergedChannels);
        call.start(QStringLiteral("gdbus"),
                   QStringList{"call", "--address", bus.address, "--dest", destination,
                               "--object-path", path, "--method", method} +
                       arguments);
        call.waitForFinished(30000);
        return QString::fromUtf8(call.readAll()).trimmed();
    }
    QString suite(const QString& method, const QStringList& arguments = {}) {
        return gdbus(kSuite, QStringLiteral("/com/brunholdmedia/Kelvara"),
                     QStringLiteral("com.brunholdmedia.Kelvara.") + method, arguments);
    }
    QString player(const QString& property) {
        return gdbus(kMpris, QStringLiteral("/org/mpris/MediaPlayer2"),
                     QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                     {QStringLiteral("org.mpris.MediaPlayer2.Player"), property});
    }
    // Waits until `ready` holds of the MPRIS answer for the property (at most `ms`).
    bool waitFor(const QString& property, const QString& part, int ms = 30000) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms && program.state() == QProcess::Running) {
            if (player(property).contains(part)) return true;
            program.waitForReadyRead(200);
            output += program.readAll();
        }
        return false;
    }
    // Waits until the track on air has played `seconds` (the next row is cued by then, as
    // when an operator segues; a transition asked for while it cues waits for the cue).
    bool played(double seconds, int ms = 30000) {
        return waitForPosition([seconds](double at) { return at >= seconds; }, ms);
    }
    // Waits until the position on air is a second or more before `before` (a track started).
    bool restarted(double before, int ms = 30000) {
        double last = before;
        return waitForPosition(
            [&last](double at) {
                const bool back = at < last - 1;
                last = std::max(last, at);
                return back;
            },
            ms);
    }
    // The seconds played of the track on air, as MPRIS reports them ("(<int64 2500000>,)").
    double position() {
        const QString answer = player(QStringLiteral("Position"));
        const qsizetype at = answer.indexOf(QLatin1String("int64 "));
        return at < 0 ? -1 : answer.mid(at + 6).section(u'>', 0, 0).toLongLong() / 1e6;
    }
    template <class Holds>
    bool waitForPosition(Holds holds, int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms && program.state() == QProcess::Running) {
            if (holds(position())) return true;
            program.waitForReadyRead(200);
            output += program.readAll();
        }
        return false;
    }
    bool start() {
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(KELVARA_PROGRAM), {});
        return program.waitForStarted(30000) && waitFor(QStringLiteral("PlaybackStatus"), "'");
    }
    // The system's end, asked without a question: the run ends cleanly.
    void end() {
        signalChild(program, SIGTERM);
        if (!program.waitForFinished(90000)) program.kill();
        program.waitForFinished(5000);
        output += program.readAll();
    }
};

TEST(ScriptingProgramTest, ScriptsAndMediaWidgetsDriveTheProgramAndASecondStartHandsOver) {
    BusStation s;
    if (s.bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    s.writeStation();
    ASSERT_TRUE(s.start()) << s.output.toStdString();

    // The script opens the saved playlist: it replaces the playlist and starts playing.
    EXPECT_EQ(s.suite(QStringLiteral("OpenPlaylist"), {"Tones", "false", "false"}),
              QStringLiteral("()"));
    ASSERT_TRUE(s.waitFor(QStringLiteral("Metadata"), "'Tone 440'")) << s.output.toStdString();
    EXPECT_TRUE(s.player(QStringLiteral("PlaybackStatus")).contains("'Playing'"));

    EXPECT_TRUE(s.played(3));
    const double before = s.position();
    EXPECT_EQ(s.suite(QStringLiteral("Segue")), QStringLiteral("()"));
    // The next row starts from its beginning, and MPRIS names it, not the one before.
    EXPECT_TRUE(s.restarted(before)) << s.output.toStdString();
    EXPECT_TRUE(s.waitFor(QStringLiteral("Metadata"), "'Tone 550'", 10000))
        << s.player(QStringLiteral("Metadata")).toStdString();

    EXPECT_TRUE(s.played(3));
    EXPECT_EQ(s.suite(QStringLiteral("InsertTrack"), {"Tone 880", "true"}),
              QStringLiteral("(true,)"));
    EXPECT_TRUE(s.waitFor(QStringLiteral("Metadata"), "'Tone 880'")) << s.output.toStdString();
    EXPECT_EQ(s.suite(QStringLiteral("InsertTrack"), {"No Such Tone", "false"}),
              QStringLiteral("(false,)"));

    // Enable Media Keys is off (as it starts): the media widget's play/pause and next leave
    // the playlist on air; the script's Stop stops it.
    for (const char* method : {"PlayPause", "Next", "Stop"})
        s.gdbus(kMpris, QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.mpris.MediaPlayer2.Player.") + QLatin1String(method));
    EXPECT_TRUE(s.player(QStringLiteral("PlaybackStatus")).contains("'Playing'"));
    EXPECT_TRUE(s.player(QStringLiteral("Metadata")).contains("'Tone 880'"));
    s.suite(QStringLiteral("Stop"));
    EXPECT_TRUE(s.waitFor(QStringLiteral("PlaybackStatus"), "'Stopped'")) << s.output.toStdString();

    // A second start with a file: the running program takes it as the next row and, the
    // playlist being stopped, starts with it; the second start ends at once.
    const QString extra = s.home.path() + QStringLiteral("/Extra Jingle.wav");
    tonestation::writeTone(extra, 990, 30);
    QProcess second;
    second.setProcessEnvironment(s.environment());
    second.start(QStringLiteral(KELVARA_PROGRAM), {extra});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(s.waitFor(QStringLiteral("Metadata"), "Extra Jingle")) << s.output.toStdString();
    EXPECT_TRUE(s.player(QStringLiteral("PlaybackStatus")).contains("'Playing'"));

    s.suite(QStringLiteral("Stop"));
    EXPECT_TRUE(s.waitFor(QStringLiteral("PlaybackStatus"), "'Stopped'"));
    s.end();
    EXPECT_EQ(s.program.exitStatus(), QProcess::NormalExit) << s.output.toStdString();
    EXPECT_EQ(s.program.exitCode(), 0) << s.output.toStdString();
}

// With the media keys on, the desktop's media keys reach the program as media-player calls:
// play/pause pauses and resumes the deck on air (the playlist goes on), next segues.
TEST(ScriptingProgramTest, MediaKeysPauseAndResumeTheDeckOnAirAndSegue) {
    BusStation s;
    if (s.bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    s.writeStation();
    {
        QSettings settings(s.home.path() + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("3379"), QStringLiteral("10.15"));
    }
    ASSERT_TRUE(s.start()) << s.output.toStdString();
    s.suite(QStringLiteral("OpenPlaylist"), {"Tones", "false", "false"});
    ASSERT_TRUE(s.waitFor(QStringLiteral("Metadata"), "'Tone 440'")) << s.output.toStdString();
    ASSERT_TRUE(s.played(2));

    const auto mediaKey = [&](const char* method) {
        s.gdbus(kMpris, QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.mpris.MediaPlayer2.Player.") + QLatin1String(method));
    };
    mediaKey("PlayPause");
    // Paused: the position holds still, and the playlist is not stopped.
    double held = -1;
    ASSERT_TRUE(s.waitForPosition(
        [&](double at) {
            const bool still = held >= 0 && std::abs(at - held) < 0.05;
            held = at;
            return still;
        },
        20000));
    // A pause that slips shows only as the position moves on: a second and a half of it.
    QTest::qWait(1500);
    EXPECT_NEAR(s.position(), held, 0.05);
    EXPECT_FALSE(s.player(QStringLiteral("PlaybackStatus")).contains("'Stopped'"));

    mediaKey("PlayPause");
    EXPECT_TRUE(s.played(held + 1)) << s.output.toStdString();

    const double before = s.position();
    mediaKey("Next");
    EXPECT_TRUE(s.restarted(before)) << s.output.toStdString();
    s.suite(QStringLiteral("Stop"));
    s.end();
    EXPECT_EQ(s.program.exitCode(), 0) << s.output.toStdString();
}

// Nobody answers the quit question a script's Quit asks while a deck sounds: it confirms
// itself after 7 seconds and the run ends, the track on air paused, the day's log written
// and the program ending with 0.
TEST(ScriptingProgramTest, AScriptsQuitWhileADeckSoundsConfirmsItselfAndEndsTheRun) {
    BusStation s;
    if (s.bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    s.writeStation();
    ASSERT_TRUE(s.start()) << s.output.toStdString();
    EXPECT_EQ(s.suite(QStringLiteral("OpenPlaylist"), {"Tones", "false", "false"}),
              QStringLiteral("()"));
    ASSERT_TRUE(s.waitFor(QStringLiteral("Metadata"), "'Tone 440'")) << s.output.toStdString();
    ASSERT_TRUE(s.played(2));

    EXPECT_EQ(s.suite(QStringLiteral("Quit")), QStringLiteral("()"));
    ASSERT_TRUE(s.program.waitForFinished(40000)) << "the program still runs";
    s.output += s.program.readAll();
    EXPECT_EQ(s.program.exitStatus(), QProcess::NormalExit) << s.output.toStdString();
    EXPECT_EQ(s.program.exitCode(), 0) << s.output.toStdString();

    QString log;
    for (const QFileInfo& file : QDir(s.station.logsFolder()).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        if (f.open(QIODevice::ReadOnly)) log += QString::fromUtf8(f.readAll());
    }
    // The day's log line of the play (the now-playing pages name it too, but not so).
    EXPECT_TRUE(log.contains(QStringLiteral("\tTone 440\t"))) << log.toStdString();
}

TEST(ScriptingProgramTest, AFatalSignalLeavesAReportTheNextStartOffersOnce) {
    BusStation s;
    if (s.bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    s.writeStation();
    const QString reports =
        s.home.path() + QStringLiteral("/.local/state/Kelvara/DiagnosticReports");
    ASSERT_TRUE(s.start()) << s.output.toStdString();
    signalChild(s.program, SIGSEGV);
    ASSERT_TRUE(s.program.waitForFinished(30000));
    EXPECT_EQ(s.program.exitStatus(), QProcess::CrashExit);
    const QStringList hidden =
        QDir(reports).entryList({QStringLiteral(".Kelvara-*.crash")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(hidden.size(), 1);
    QFile report(reports + u'/' + hidden.first());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("Process:         kelvara [")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Crashed:         SIGSEGV (11)")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Memory map:")) << text.left(400).toStdString();
    report.close();

    // The next start makes it a report of its own and offers it (its name is stored).
    ASSERT_TRUE(s.start()) << s.output.toStdString();
    QSettings settings(s.home.path() + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                       QSettings::IniFormat);
    QElapsedTimer waited;
    waited.start();
    // The opening makes the report its own as it goes on, after the program answers: named by
    // the time of the crash (a second or more after the run's start may have named the
    // hidden file) and the crashed run's process.
    const auto made = [&reports] {
        return QDir(reports).entryList({QStringLiteral("Kelvara-*.crash")}, QDir::Files);
    };
    while (made().isEmpty() && waited.elapsed() < 30000) s.program.waitForReadyRead(200);
    ASSERT_EQ(made().size(), 1) << made().join(u',').toStdString();
    const QString name = made().first();
    EXPECT_TRUE(name.endsWith(hidden.first().section(u'-', -1))) << name.toStdString();
    waited.restart();
    while (settings.value(QStringLiteral("3385")).toString() != name && waited.elapsed() < 30000) {
        s.program.waitForReadyRead(200);
        settings.sync();
    }
    EXPECT_EQ(settings.value(QStringLiteral("3385")).toString(), name);
    s.end();
    EXPECT_EQ(s.program.exitStatus(), QProcess::NormalExit) << s.output.toStdString();
    EXPECT_EQ(s.program.exitCode(), 0) << s.output.toStdString();
    // A clean end leaves no file of its run behind.
    EXPECT_TRUE(QDir(reports)
                    .entryList({QStringLiteral(".Kelvara-*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

}  // namespace
