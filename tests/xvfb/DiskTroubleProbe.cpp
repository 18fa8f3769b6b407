// The station's data folder on a small disk that fills while it is on air, and a library
// folder that cannot be written, met where the operator meets them: the program as main()
// builds it, under a real X server with a window manager and a PulseAudio null sink
// (run_program.sh), driven by xdotool. The data folder is a tmpfs of its own (the probe gets
// mounts of its own before anything else runs: skipped, 77, where the system allows none).
//
// MP3 tones imported through the Import window are queued, the disk is filled, and Play puts
// the first on air. Today's log already holds the morning's plays and ends a few bytes before
// the end of its last block, so the full disk takes the start of the new line and refuses the
// rest. The log must stay whole while the disk is full, and once it is freed the line must be
// written whole: the file read line by line, and the log window's own rows, give every play
// its date, time and title. While the disk is full, the playlist backup tried again every
// second and the log tried at the next track are each told once in the report window, and the
// backup once more when the disk fills again after it was written. Then Ctrl+Q, each question
// and notice answered with Return, with
// the disk full, with the library folder mounted read-only and (as root) marked
// unchangeable: each refusal's notice names that trouble and its remedy, never another
// station; the last Ctrl+Q, the trouble gone, quits and saves the imported tracks.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/LogSelection.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLog.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "support/PrivateMounts.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

const std::vector<int> kTones{440, 660, 880};
constexpr int kToneSeconds = 20;
// The room the morning's log leaves in its last block: less than any line takes.
constexpr qsizetype kRoom = 16;
const QString kSaveNotice =
    QStringLiteral("There was an IO error saving the Library database file.");

QString dataFolder() { return QDir::homePath() + QStringLiteral("/Music/Kelvara"); }
QString libraryFolder() { return dataFolder() + QStringLiteral("/Library"); }
QString filler() { return dataFolder() + QStringLiteral("/.filler"); }
QString tonesFolder() { return QDir::homePath() + QStringLiteral("/tones"); }
QString playlistsFolder() { return dataFolder() + QStringLiteral("/Playlists"); }
QString dayLog() {
    return dataFolder() + QStringLiteral("/Logs/") + playlog::dayFileName(QDate::currentDate());
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype blockSize() { return qsizetype(::sysconf(_SC_PAGESIZE)); }

void check(bool ok, const QString& what, const QString& figures = {}) {
    const QString said = ok || figures.isEmpty() ? what : what + QStringLiteral(": ") + figures;
    onMain([&] { probesteps::check(ok, said); });
}

// The playlist backup's writes as the folder sees them: each try makes a temporary file of
// its own beside the backup, and one that succeeds renames it over the backup. Counted on a
// thread of its own from the kernel's notices of the folder.
class BackupWrites {
  public:
    explicit BackupWrites(const QString& folder) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                IN_CREATE | IN_MOVED_TO);
        reader_ = std::thread([this] { read(); });
    }
    ~BackupWrites() {
        stop_ = true;
        reader_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    int tries() const { return tries_; }
    int done() const { return done_; }

  private:
    void read() {
        alignas(inotify_event) char buffer[4096];
        while (!stop_ && fd_ >= 0) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0) continue;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) continue;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = QString::fromLocal8Bit(event->name);
                if (name.contains(QLatin1String(".Playlist Backup"))) {
                    if ((event->mask & IN_CREATE) && name.contains(QLatin1String(".kelvara-")))
                        ++tries_;
                    if ((event->mask & IN_MOVED_TO) && !name.contains(QLatin1String(".kelvara-")))
                        ++done_;
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }
    int fd_ = -1;
    std::atomic_bool stop_{false};
    std::atomic_int tries_{0}, done_{0};
    std::thread reader_;
};

// ---- before the program starts ----

bool makeTones() {
    QDir().mkpath(tonesFolder());
    for (int hz : kTones)
        if (!tonefiles::make(QStringLiteral("%1/tone%2.mp3").arg(tonesFolder()).arg(hz), hz,
                             kToneSeconds, 44100, {"-c:a", "libmp3lame", "-b:a", "128k"}))
            return false;
    return true;
}

// A play of the morning, as the program writes it; `notes` fills its line out.
QByteArray morningLine(int k, const QString& notes) {
    const QDateTime at(QDate::currentDate(), QTime(0, 0).addSecs(k));
    const QStringList values{QStringLiteral("Morning Song %1").arg(k),
                             QStringLiteral("Morning Artist"),
                             QStringLiteral("Morning Album"),
                             QStringLiteral("2020"),
                             QStringLiteral("Music"),
                             notes,
                             QStringLiteral("3:25"),
                             QStringLiteral("1"),
                             {},
                             {},
                             {},
                             QStringLiteral("Label"),
                             {},
                             QStringLiteral("Computer:morning:song%1.mp3").arg(k),
                             QStringLiteral("MORNING%1").arg(k),
                             {}};
    return playlog::trackLine(at, values).toUtf8() + '\n';
}

// Today's log with the morning's plays, ending kRoom bytes before the end of a block.
QByteArray writeMorningLog() {
    QByteArray log;
    int k = 0;
    while (log.size() < 2 * blockSize()) log += morningLine(k++, {});
    const QByteArray plain = morningLine(k, {});
    qsizetype end = (log.size() / blockSize() + 1) * blockSize() - kRoom;
    if (end < log.size() + plain.size()) end += blockSize();
    log += morningLine(k, QString(end - log.size() - plain.size(), u'n'));
    QDir().mkpath(QFileInfo(dayLog()).absolutePath());
    QFile file(dayLog());
    if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size()) return {};
    return log;
}

// Past midnight a play would go to tomorrow's log: the probe starts on a day it ends on.
void keepClearOfMidnight() {
    if (QTime::currentTime() < QTime(23, 55)) return;
    std::printf("  waiting for midnight to pass\n");
    while (QTime::currentTime() >= QTime(23, 55)) ::sleep(5);
}

// ---- the probe ----

class Probe {
  public:
    Probe(form1& w, QByteArray morning, std::atomic_bool& quit)
        : w_(w), morning_(std::move(morning)), quit_(quit) {}

    void run() {
        answerNotices();
        if (!importTheTones()) return;
        theLogStaysWholeOnAFullDisk();
        eachRefusedSaveNamesItsTrouble();
        theQuitSavesOnceTheTroubleIsGone();
    }

  private:
    // ---- the pointer and the keys ----

    static void clickAt(QPoint at) {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.3",
                 "click", "1"});
    }
    static void click(const QWidget* control) {
        clickAt(onMain([&] { return control->mapToGlobal(control->rect().center()); }));
    }
    void focusTheMainWindow() {
        xdotool({"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
    }

    // The shown notice (the program's alert, drawn as a message box or as its own form);
    // null when none shows.
    static QWidget* notice() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((qobject_cast<QMessageBox*>(w) || qobject_cast<bigtextForm*>(w)) && w->isVisible())
                return w;
        return nullptr;
    }
    // What the shown notice says (its headline and its details); empty when none shows.
    static QString noticeText() {
        return onMain([] {
            QWidget* w = notice();
            if (auto* box = qobject_cast<QMessageBox*>(w))
                return box->text() + u'\n' + box->informativeText();
            if (auto* form = qobject_cast<bigtextForm*>(w)) return form->Label1->text();
            return QString();
        });
    }
    // Each notice that shows within a few seconds answered with Return, as the operator
    // answers them.
    void answerNotices() {
        while (waitFor([] { return !noticeText().isEmpty(); }, 3000, 200)) {
            std::printf("  answered: %s\n", qPrintable(noticeText().left(200)));
            xdotool({"windowactivate", "--sync",
                     QString::number(onMain([] { return notice()->winId(); }))});
            key(QStringLiteral("Return"));
            waitFor([] { return noticeText().isEmpty(); }, 30000, 100);
        }
    }

    int records() {
        return onMain([] { return int(zuDbMod::zuData().recordCount()); });
    }

    // ---- the import ----

    // File > Import's key, the Import window's Folder, the tones' folder typed into the
    // folder chooser, then the report of what was added answered.
    bool importTheTones() {
        std::printf("-- the MP3 tones imported\n");
        focusTheMainWindow();
        key(QStringLiteral("ctrl+alt+i"));
        ImportWindow* import = nullptr;
        waitFor(
            [&] {
                return (import = onMain([] { return probesteps::shownWindow<ImportWindow>(); }));
            },
            20000, 100);
        check(import, QStringLiteral("File > Import opens the Import window"));
        if (!import) return false;
        xdotool(onMain([&] { return probesteps::clickInWindow(import, import->importFile()); }));
        const bool asked = waitFor(
            [] { return onMain([] { return probesteps::shownWindow<QFileDialog>() != nullptr; }); },
            20000, 100);
        check(asked, QStringLiteral("the Folder button asks for the folder"));
        if (!asked) return false;
        // Typed once the chooser has the keys from both sides.
        windowkeys::takenBy(*onMain([] { return probesteps::shownWindow<QFileDialog>(); }));
        type(tonesFolder());
        key(QStringLiteral("Return"));
        waitFor([&] { return records() == int(kTones.size()) && !noticeText().isEmpty(); }, 60000,
                200);
        answerNotices();
        check(records() == int(kTones.size()),
              QStringLiteral("the import adds the three MP3 tones"),
              QStringLiteral("%1 records").arg(records()));
        // The station's queue: the tones in the playlist (not a control under test).
        firstTitle_ = onMain([&] {
            ZuList& playlist = *w_.cPlaylist()->list();
            for (zuDb::Index r = 1; r <= zuDbMod::zuData().recordCount(); ++r)
                playlist.addRow(r, false, QString(), QString(), false);
            playlist.Draw();
            return zuDbMod::zuData().title(1, 0);
        });
        return records() == int(kTones.size());
    }

    // ---- the play log ----

    // The log's lines, each checked as its readers take it: the date and time columns read,
    // and a track line has its 18 columns. The lines that fail, said.
    static QStringList brokenLines(const QByteArray& log) {
        QStringList broken;
        if (!log.isEmpty() && !log.endsWith('\n'))
            broken << QStringLiteral("the file ends in part of a line");
        for (const QString& line : QString::fromUtf8(log).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(u'\t');
            const bool dated =
                cells.size() >= 3 &&
                QDate::fromString(cells[0], QStringLiteral("yyyy-MM-dd")).isValid() &&
                QTime::fromString(cells[1], QStringLiteral("HH:mm:ss")).isValid();
            const bool whole =
                cells.value(2).startsWith(QStringLiteral("> ")) || cells.size() == 18;
            if (!dated || !whole) broken << line.left(60);
        }
        return broken;
    }

    QStringList titlesAfterTheMorning() {
        const QByteArray log = contentOf(dayLog());
        QStringList titles;
        if (!log.startsWith(morning_)) return {QStringLiteral("<the morning's plays changed>")};
        for (const QString& line :
             QString::fromUtf8(log.mid(morning_.size())).split(u'\n', Qt::SkipEmptyParts))
            titles << line.section(u'\t', 2, 2);
        return titles;
    }

    void theLogStaysWholeOnAFullDisk() {
        std::printf("-- the play log on a disk that fills while on air\n");
        const qsizetype size = contentOf(dayLog()).size();
        const qsizetype room = blockSize() - size % blockSize();
        check(contentOf(dayLog()) == morning_ && room == kRoom,
              QStringLiteral("today's log holds the morning's plays and ends %1 bytes before the "
                             "end of its block")
                  .arg(kRoom),
              QStringLiteral("%1 bytes, %2 left in the block").arg(size).arg(room));
        const qint64 filled = privatemounts::fill(filler());
        std::printf("  the disk filled with %lld bytes\n", static_cast<long long>(filled));
        click(onMain([&] { return w_.play(); }));
        const bool refused = waitFor(
            [] {
                return onMain([] { return report1::instance().text(); })
                    .contains(QStringLiteral("Error logging track to log file"));
            },
            30000, 200);
        check(refused, QStringLiteral("the play's line is refused by the full disk, and said"));
        const QString report = onMain([] { return report1::instance().text(); });
        const QString said = report.mid(report.indexOf(QStringLiteral("Error logging track")));
        check(said.section(u'\n', 0, 0).contains(QStringLiteral("is full")),
              QStringLiteral("the report window says the disk is full"), said.left(300));
        const QByteArray whileFull = contentOf(dayLog());
        check(whileFull == morning_, QStringLiteral("the log holds no part of the refused line"),
              QStringLiteral("it ends in \"%1\"")
                  .arg(QString::fromUtf8(whileFull.right(whileFull.size() - morning_.size() + 20))
                           .replace(u'\t', QStringLiteral("\\t"))));
        eachRepeatedFailureIsToldOnce(1, 1);

        const int backupsDone = backupWrites_.done();
        QFile::remove(filler());
        const bool written =
            waitFor([&] { return titlesAfterTheMorning().value(0) == firstTitle_; }, 120000, 500);
        check(written, QStringLiteral("once the disk has room the play is written"),
              titlesAfterTheMorning().join(QStringLiteral(", ")));
        check(waitFor([&] { return backupWrites_.done() > backupsDone; }, 30000, 200),
              QStringLiteral("once the disk has room the playlist backup is written"));
        std::printf("-- the disk full again, both written since\n");
        privatemounts::fill(filler());
        // The log's last block may take the next line this time: only the backup is sure to
        // be refused again.
        eachRepeatedFailureIsToldOnce(2, -1);
        QFile::remove(filler());
        check(waitFor([&] { return onMain([] { return PlayLog::instance().queue().empty(); }); },
                      120000, 500),
              QStringLiteral("once the disk has room again the plays are written"));
        const QStringList broken = brokenLines(contentOf(dayLog()));
        check(broken.isEmpty(),
              QStringLiteral("every line of the log has its date, time and columns"),
              broken.join(QStringLiteral(" | ")));
        answerNotices();
        theLogWindowShowsEveryPlay();
    }

    // How often the report window tells a failure, by the words it begins with.
    static int told(const QString& words) {
        return int(onMain([] { return report1::instance().text(); }).count(words));
    }

    // The playlist backup tries again every second and the log at the next track's play, both
    // refused by the full disk: the backup's failure told `backupTimes` in all since the
    // start, the log's `logTimes` (not counted when less than 0). The tones are queued once
    // more (the backup then has a change to save) and the next one put on air.
    void eachRepeatedFailureIsToldOnce(int backupTimes, int logTimes) {
        const int tried = backupWrites_.tries();
        // A play queued since the click: a line queued before it (a play whose sound was
        // still to go out) may be written meanwhile, so the queue's length tells nothing.
        const QDateTime clicked = QDateTime::currentDateTime();
        const auto queuedSinceTheClick = [&clicked] {
            return onMain([&clicked] {
                const auto& queue = PlayLog::instance().queue();
                return std::any_of(queue.begin(), queue.end(), [&](const PlayLog::Entry& e) {
                    return !e.isText() && e.queuedAt >= clicked;
                });
            });
        };
        onMain([&] {
            ZuList& playlist = *w_.cPlaylist()->list();
            for (zuDb::Index r = 1; r <= zuDbMod::zuData().recordCount(); ++r)
                playlist.addRow(r, false, QString(), QString(), false);
            playlist.Draw();
        });
        const bool onAir = onMain([&] { return w_.DeckCurrent && w_.DeckCurrent->playing; });
        click(onMain([&] { return onAir ? w_.Segway() : w_.play(); }));
        check(waitFor(queuedSinceTheClick, 30000, 200),
              QStringLiteral("the next track's play waits in the log"));
        // The log's writer runs for it, and cannot write it either.
        const auto ran = std::make_shared<std::atomic_bool>(false);
        onMain([&] { PlayLog::instance().afterQueuedWrites([ran] { *ran = true; }); });
        check(waitFor([&] { return ran->load(); }, 30000, 200),
              QStringLiteral("the log's writer has tried to write it"));
        check(waitFor([&] { return backupWrites_.tries() >= tried + 3; }, 60000, 200),
              QStringLiteral("the playlist backup tries three times more on the full disk"),
              QStringLiteral("%1 tries").arg(backupWrites_.tries() - tried));
        const QString backup = QStringLiteral("The playlist backup could not be saved");
        const QString log = QStringLiteral("Error logging track to log file");
        const auto inAll = [](int times) {
            return times == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(times);
        };
        check(told(backup) == backupTimes,
              QStringLiteral("the backup's failure is told ") + inAll(backupTimes) +
                  QStringLiteral(" in all"),
              inAll(told(backup)));
        if (logTimes >= 0)
            check(told(log) == logTimes,
                  QStringLiteral("the log's failure is told ") + inAll(logTimes) +
                      QStringLiteral(" in all"),
                  inAll(told(log)));
        answerNotices();
    }

    // The Log button opens the log window on the recently played: a row for each of the last
    // lines of today's log, each with its date, the tones' plays among them.
    void theLogWindowShowsEveryPlay() {
        click(onMain([&] { return w_.Logbutt(); }));
        logwindow::log1* log = onMain([&] { return &FormLogWindow::attach(w_).logWindow(); });
        const int lines = std::min(int(contentOf(dayLog()).count('\n')), logwindow::kRecentLines);
        const bool shown = waitFor(
            [&] {
                return onMain(
                    [&] { return log->isVisible() && log->model()->rowCount() >= lines; });
            },
            20000, 200);
        QStringList undated, titles;
        onMain([&] {
            for (const logwindow::LogRow& row : log->model()->rows()) {
                const bool timed =
                    QTime::fromString(row.cell(logwindow::ColTime), QStringLiteral("HH:mm:ss"))
                        .isValid();
                if (!row.dated || !timed) undated << row.cells().mid(0, 3).join(u' ');
                if (!row.cell(logwindow::ColTitle).startsWith(QStringLiteral("Morning Song")))
                    titles << row.cell(logwindow::ColTitle);
            }
        });
        check(
            shown,
            QStringLiteral("the log window shows a row for each of the last lines of today's log"),
            QStringLiteral("%1 lines, %2 rows").arg(lines).arg(onMain([&] {
                return log->model()->rowCount();
            })));
        check(undated.isEmpty(), QStringLiteral("each row of the log window has its date and time"),
              undated.join(QStringLiteral(", ")));
        check(titles.contains(firstTitle_),
              QStringLiteral("the log window lists the play written after the disk was freed"),
              titles.join(QStringLiteral(", ")));
        onMain([&] { log->close(); });
    }

    // ---- the refused saves ----

    // Ctrl+Q, each question and notice answered with Return until the quit is refused (the
    // main loop the quit stopped runs again); the save's notice.
    QString refusedQuitsNotice() {
        focusTheMainWindow();
        key(QStringLiteral("ctrl+q"));
        QString saveNotice;
        const bool refused = waitFor(
            [&] {
                const QString text = noticeText();
                if (!text.isEmpty()) {
                    if (text.startsWith(kSaveNotice)) saveNotice = text;
                    xdotool({"windowactivate", "--sync",
                             QString::number(onMain([] { return notice()->winId(); }))});
                    key(QStringLiteral("Return"));
                    waitFor([&] { return noticeText() != text; }, 30000, 100);
                    return false;
                }
                return !saveNotice.isEmpty() &&
                       onMain([&] { return w_.mainLoopTimer2()->mode() != Timer::Off; });
            },
            60000, 200);
        answerNotices();
        check(refused, QStringLiteral("the quit is refused and the station goes on"));
        return saveNotice;
    }

    void refusal(const QString& what, const QString& cause) {
        const QString notice = refusedQuitsNotice();
        std::printf("  the save's notice: %s\n", qPrintable(QString(notice).replace(u'\n', u' ')));
        check(!notice.isEmpty(), what + QStringLiteral(": the save says it could not save"));
        check(!notice.contains(QStringLiteral("being saved by")) &&
                  !notice.contains(QStringLiteral("another station")),
              what + QStringLiteral(": no other station is blamed"));
        check(notice.contains(cause) && notice.contains(libraryFolder()) &&
                  notice.contains(QStringLiteral("then try again")),
              what + QStringLiteral(": the notice names the folder, \"") + cause +
                  QStringLiteral("\" and the remedy"));
    }

    void eachRefusedSaveNamesItsTrouble() {
        std::printf("-- Ctrl+Q with the disk full\n");
        privatemounts::fill(filler());
        refusal(QStringLiteral("a full disk"), QStringLiteral("is full"));
        QFile::remove(filler());

        std::printf("-- Ctrl+Q with the library folder mounted read-only\n");
        const bool readOnly = privatemounts::bindReadOnly(libraryFolder());
        check(readOnly, QStringLiteral("the library folder is mounted read-only"));
        if (readOnly) {
            refusal(QStringLiteral("a read-only disk"), QStringLiteral("mounted read-only"));
            privatemounts::unbind(libraryFolder());
        }

        if (::geteuid() != 0) {
            std::printf("-- not root: no folder marked unchangeable\n");
            return;
        }
        std::printf("-- Ctrl+Q with the library folder marked unchangeable\n");
        const bool marked = privatemounts::setImmutable(libraryFolder(), true);
        check(marked, QStringLiteral("the library folder is marked unchangeable"));
        if (marked) {
            refusal(QStringLiteral("an unchangeable folder"), QStringLiteral("cannot be written"));
            privatemounts::setImmutable(libraryFolder(), false);
        }
    }

    // ---- the quit that saves ----

    // The last Ctrl+Q quits: its question answered (or confirmed by itself), the library saved
    // with the imported tones. Nothing here asks the main thread once the quit may end it.
    void theQuitSavesOnceTheTroubleIsGone() {
        std::printf("-- Ctrl+Q with the trouble gone\n");
        const QByteArray before = contentOf(libraryFolder() + QStringLiteral("/Kelvara Database"));
        const QStringList titles = onMain([] {
            QStringList all;
            for (zuDb::Index r = 1; r <= zuDbMod::zuData().recordCount(); ++r)
                all << zuDbMod::zuData().title(r, 0);
            return all;
        });
        probeprogram::quitThroughTheWindowSystem(w_, quit_);
        say(quit_, "the quit goes through once the library can be saved");
        const QByteArray library = contentOf(libraryFolder() + QStringLiteral("/Kelvara Database"));
        bool all = titles.size() == int(kTones.size());
        for (const QString& title : titles) all = all && library.contains(title.toUtf8());
        say(all && library != before, "the quit saved the library anew, the imported tones in it");
    }
    // A check once the program may have ended: said, counted, and nothing asked of it.
    static void say(bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
        if (!ok) ++probesteps::failures();
    }

    form1& w_;
    BackupWrites backupWrites_{playlistsFolder()};
    QByteArray morning_;
    std::atomic_bool& quit_;
    QString firstTitle_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!privatemounts::enter() || !privatemounts::mountSmallDisk(dataFolder(), 8 << 20)) {
        std::printf("SKIPPED: no mounts of the probe's own here\n");
        return 77;
    }
    keepClearOfMidnight();
    if (!makeTones()) {
        std::printf("FAILED: ffmpeg makes the MP3 tones\n");
        return 1;
    }
    probeprogram::writeToneLibrary({});
    const QByteArray morning = writeMorningLog();
    if (morning.isEmpty()) {
        std::printf("FAILED: the morning's log is written\n");
        return 1;
    }
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    std::atomic_bool quit{false};
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    const int status = probeprogram::runStepsBeside(app, program, [&] {
        Probe(*window, morning, quit).run();
        return probesteps::failures() == 0 ? 0 : 1;
    });
    std::printf("%d checks failed\n", probesteps::failures());
    return status;
}
