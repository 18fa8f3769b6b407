// The disk that holds the station's data folder goes away while it is on air, then comes
// back, met where the operator meets it: the program as main() builds it, under a real X
// server with a window manager and a PulseAudio null sink (run_program.sh), driven by
// xdotool. The data folder is a disk of the probe's own bound where the program looks for it
// (the probe gets mounts of its own before anything else runs: skipped, 77, where the system
// allows none); the music lies elsewhere.
//
// With a tone on air the disk is made read-only (mount -o remount,ro), then made writable
// again; later it is taken away at once (umount -l), which shows the empty folder it was
// mounted on, and bound back. Each time the next tone is put on air while the disk is away:
// it plays; its play waits in the log and the log's and the playlist backup's failures are
// each told once; nothing is written into the empty folder the disk left; and once the disk
// is back the play is written, the report window says the writes go through again, and the
// log, the backup and the library are whole. Then Ctrl+Q quits and saves the library.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <cstdio>
#include <memory>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "support/PlayLogDays.h"
#include "support/PrivateMounts.h"
#include "support/ToneStation.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

constexpr int kTones = 5;
constexpr double kToneSeconds = 90;

QString dataFolder() { return QDir::homePath() + QStringLiteral("/Music/Kelvara"); }
QString disk() { return QDir::homePath() + QStringLiteral("/disk"); }
QString tonesFolder() { return QDir::homePath() + QStringLiteral("/tones"); }
// The play log's day files as one (a play written past midnight goes to the next day's).
QByteArray playLogs() { return playlogdays::content(dataFolder() + QStringLiteral("/Logs")); }
QString libraryFile() { return dataFolder() + QStringLiteral("/Library/Kelvara Database"); }

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void check(bool ok, const QString& what, const QString& figures = {}) {
    const QString said = ok || figures.isEmpty() ? what : what + QStringLiteral(": ") + figures;
    onMain([&] { probesteps::check(ok, said); });
}

// The files under a folder, by their paths inside it.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(folder.size());
    return files;
}

// The playlist backups in the data folder, by name, with what each holds.
QHash<QString, QByteArray> backups() {
    QHash<QString, QByteArray> found;
    const QDir folder(dataFolder() + QStringLiteral("/Playlists"));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name.contains(QLatin1String("Playlist Backup")))
            found.insert(name, contentOf(folder.filePath(name)));
    return found;
}

class Probe {
  public:
    Probe(form1& w, std::atomic_bool& quit) : w_(w), quit_(quit) {}

    int run() {
        answerNotices();
        queueTheTones();
        click(onMain([&] { return w_.play(); }));
        check(waitFor([&] { return !onAir().isEmpty(); }, 30000, 200),
              QStringLiteral("Play puts the first tone on air"));
        theDiskGoesAwayAndComesBack(
            QStringLiteral("made read-only"),
            [] { return privatemounts::remountBind(dataFolder(), true); },
            [] { return privatemounts::remountBind(dataFolder(), false); });
        theDiskGoesAwayAndComesBack(
            QStringLiteral("taken away"), [] { return privatemounts::detach(dataFolder()); },
            [] { return privatemounts::bind(disk(), dataFolder()); });
        theQuitSaves();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    static void click(const QWidget* control) {
        const QPoint at = onMain([&] { return control->mapToGlobal(control->rect().center()); });
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.3",
                 "click", "1"});
    }

    static QWidget* notice() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((qobject_cast<QMessageBox*>(w) || qobject_cast<bigtextForm*>(w)) && w->isVisible())
                return w;
        return nullptr;
    }
    // Each notice that shows within a few seconds answered with Return, as the operator
    // answers them; what they said.
    QStringList answerNotices() {
        QStringList said;
        while (waitFor([] { return onMain([] { return notice() != nullptr; }); }, 3000, 200)) {
            // The notice is read and its window found at once: it may close by itself.
            const auto [text, window] = onMain([] {
                QWidget* w = notice();
                if (!w) return std::pair<QString, WId>();
                auto* box = qobject_cast<QMessageBox*>(w);
                return std::pair(box ? box->text() : static_cast<bigtextForm*>(w)->Label1->text(),
                                 w->winId());
            });
            if (!window) continue;
            said << text;
            std::printf("  answered: %s\n", qPrintable(text.left(200)));
            xdotool({"windowactivate", "--sync", QString::number(window)});
            key(QStringLiteral("Return"));
            waitFor([] { return onMain([] { return notice() == nullptr; }); }, 30000, 100);
        }
        return said;
    }

    // The tones in the playlist, after what it holds (the backup then has a change to save).
    void queueTheTones() {
        onMain([&] {
            ZuList& playlist = *w_.cPlaylist()->list();
            for (zuDb::Index r = 1; r <= zuDbMod::zuData().recordCount(); ++r)
                playlist.addRow(r, false, QString(), QString(), false);
            playlist.Draw();
        });
    }

    // The title of the tone on air; empty when none plays.
    QString onAir() {
        return onMain([&] {
            Controler* deck = w_.DeckCurrent;
            return deck && deck->playing ? zuDbMod::zuData().title(deck->dbRecord(), 0) : QString();
        });
    }

    static QString report() {
        return onMain([] { return report1::instance().text(); });
    }
    // The report window's lines that begin (after their time) with `words`, from there on.
    static QStringList told(const QString& text, const QString& words) {
        QStringList lines;
        const QRegularExpression line(QStringLiteral("(?:%1).*").arg(words));
        for (auto it = line.globalMatch(text); it.hasNext();) lines << it.next().captured(0);
        return lines;
    }
    // Each sentence once: the same trouble tried again says nothing more.
    static bool eachOnce(const QStringList& lines) {
        return !lines.isEmpty() && QSet<QString>(lines.begin(), lines.end()).size() == lines.size();
    }

    void theDiskGoesAwayAndComesBack(const QString& how, const std::function<bool()>& away,
                                     const std::function<bool()>& back) {
        std::printf("-- the data folder's disk %s while on air\n", qPrintable(how));
        const auto queued = [] {
            return onMain([] { return PlayLog::instance().queue().size(); });
        };
        check(waitFor([&] { return queued() == 0; }, 60000, 200),
              QStringLiteral("the plays so far are written"));
        const QByteArray log = playLogs();
        const QByteArray library = contentOf(libraryFile());
        const auto backupsBefore = backups();
        const int reportBefore = int(report().size());
        check(!log.isEmpty() && !library.isEmpty() && !backupsBefore.isEmpty(),
              QStringLiteral("the log, the library and the playlist backup are on the disk"));

        check(away(), QStringLiteral("the disk is ") + how);
        const QString before = onAir();
        queueTheTones();
        click(onMain([&] { return w_.Segway(); }));
        check(waitFor([&] { return !onAir().isEmpty() && onAir() != before; }, 30000, 200),
              QStringLiteral("the next tone goes on air with the disk ") + how,
              QStringLiteral("\"%1\" on air, \"%2\" before").arg(onAir(), before));
        const QString heard = onAir();
        check(waitFor([&] { return queued() > 0; }, 30000, 200),
              QStringLiteral("its play waits in the log"));
        const auto ran = std::make_shared<std::atomic_bool>(false);
        onMain([&] { PlayLog::instance().afterQueuedWrites([ran] { *ran = true; }); });
        // A log file refused, or the Logs folder not found.
        const QString logWords =
            QStringLiteral("Error logging track|The Logs folder could not be found");
        const QString backupWords = QStringLiteral("The playlist backup could not be saved");
        // The backup is tried again every second: a few seconds give it several tries.
        check(waitFor(
                  [&] {
                      const QString since = report().mid(reportBefore);
                      return !told(since, backupWords).isEmpty() &&
                             !told(since, logWords).isEmpty();
                  },
                  60000, 200),
              QStringLiteral("the log's and the backup's failures are told"),
              report().mid(reportBefore).right(600));
        pause(4000);
        const QStringList notices = answerNotices();
        const QString since = report().mid(reportBefore);
        check(told(since, backupWords).size() == 1 && eachOnce(told(since, logWords)),
              QStringLiteral("each failure is told once in the report window"),
              (told(since, backupWords) + told(since, logWords)).join(QStringLiteral(" | ")));
        check(notices.size() <= 1, QStringLiteral("at most one notice stands for it"),
              notices.join(QStringLiteral(" | ")));
        const QStringList left = filesUnder(dataFolder());
        check(how.startsWith(QStringLiteral("made")) || left.isEmpty(),
              QStringLiteral("nothing is written into the empty folder the disk left"),
              left.join(QStringLiteral(", ")));

        check(back(), QStringLiteral("the disk is back"));
        check(waitFor([&] { return queued() == 0 && ran->load(); }, 120000, 500),
              QStringLiteral("once the disk is back the play is written"));
        const QByteArray logAfter = playLogs();
        check(logAfter.startsWith(log) && logAfter.mid(log.size()).contains(heard.toUtf8()),
              QStringLiteral("the log keeps what it held and adds the play heard while away"),
              QString::fromUtf8(logAfter.mid(log.size())).left(300));
        check(waitFor(
                  [&] {
                      for (auto it = backupsBefore.begin(); it != backupsBefore.end(); ++it)
                          if (backups().value(it.key()) != it.value()) return true;
                      return false;
                  },
                  30000, 200),
              QStringLiteral("once the disk is back the playlist backup is written"));
        bool whole = true;
        for (const QByteArray& text : backups()) whole = whole && text.count('\n') > 1;
        check(whole, QStringLiteral("each playlist backup holds its rows"));
        check(contentOf(libraryFile()) == library, QStringLiteral("the library file is as it was"));
        const QString recovered = report().mid(reportBefore);
        check(recovered.contains(QStringLiteral("The play log is written again")) &&
                  recovered.contains(QStringLiteral("The playlist backup is saved again")),
              QStringLiteral("the report window says the writes go through again"),
              recovered.right(600));
        answerNotices();
    }

    // Ctrl+Q, its question answered, quits and saves the library. Nothing here asks the main
    // thread once the quit may end it.
    void theQuitSaves() {
        std::printf("-- Ctrl+Q\n");
        say(probeprogram::quitThroughTheWindowSystem(w_, quit_),
            "the quit goes through, nobody asked more");
        const QByteArray library = contentOf(libraryFile());
        say(!library.isEmpty() && library.contains("Tone 1"), "the quit leaves the library whole");
    }
    static void say(bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
        if (!ok) ++probesteps::failures();
    }

    form1& w_;
    std::atomic_bool& quit_;
};

// The tones, in a folder off the data folder's disk.
void writeTheLibrary() {
    QDir().mkpath(tonesFolder());
    std::vector<std::pair<int, double>> tones;
    for (int k = 0; k < kTones; ++k) tones.emplace_back(1000 + 110 * k, 0.5);
    probeprogram::writeToneLibrary(tones, [](zuDb& db, std::int64_t r, std::size_t i) {
        const QString file = tonesFolder() + QStringLiteral("/tone%1.wav").arg(i);
        tonestation::writeTone(file, 300 + 110 * int(i), kToneSeconds);
        db.title(r, 0, QStringLiteral("Tone %1").arg(i + 1));
        db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(file)));
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QDir().mkpath(disk());
    if (!privatemounts::enter() || !privatemounts::mountSmallDisk(disk(), 64 << 20) ||
        !privatemounts::bind(disk(), dataFolder())) {
        std::printf("SKIPPED: no mounts of the probe's own here\n");
        return 77;
    }
    writeTheLibrary();
    return probeprogram::runOnTheOpenedWindow<Probe>(argc, argv);
}
