#include "support/soak/StationRun.h"

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/KelvaraApplication.h"
#include "controls/Timer.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/soak/OnAirObserver.h"
#include "support/soak/SoakRecord.h"
#include "support/soak/VirtualClock.h"
#include "support/soak/VirtualTimeDispatcher.h"
#include "tools/MainWindowShell.h"

namespace soak {

namespace {

constexpr int kHourMs = 3600 * 1000;
constexpr int kMinuteMs = 60 * 1000;

qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// What the allocator holds in use, mapped blocks with the rest: flat while resident memory
// grows is the heap's holes, not a leak.
qint64 heapInUseKb() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<qint64>((heap.uordblks + heap.hblkhd) / 1024);
}

// The process's open files: the tracks' own (the players' and readers', as many as are
// playing or being read: a soak track is named track-NNNN.mp2), the threads' wake-up
// descriptors (an event loop's eventfd: a pool's worker has one while it lives), and all
// the others; and the process's threads.
struct OpenFiles {
    int others = 0, tracks = 0, wakes = 0, threads = 0;
};
OpenFiles openFiles() {
    OpenFiles open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        const QString name = QFileInfo(target).fileName();
        if (name.startsWith(QLatin1String("track-")) && name.endsWith(QLatin1String(".mp2")))
            ++open.tracks;
        else if (target.endsWith(QLatin1String("[eventfd]")))
            ++open.wakes;
        else
            ++open.others;
    }
    open.threads = static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                        .size());
    return open;
}

// The program's main window as the shared windows reach it, with a look at the window right
// after its opening (which its first show runs), before any main-loop tick or event pass.
class OpeningWatch final : public MainWindowShell {
  public:
    OpeningWatch(MainWindowShell& shell, std::function<void()> opened)
        : shell_(shell), opened_(std::move(opened)) {}
    QWidget* window() override { return shell_.window(); }
    void show() override {
        const bool first = !shell_.window();
        shell_.show();
        if (first && shell_.window()) opened_();
    }

  private:
    MainWindowShell& shell_;
    std::function<void()> opened_;
};

// The run's own jobs beside the program, on the virtual clock.
class StationWatch {
  public:
    StationWatch(Program& program, NullAudioBackend& device, VirtualClock& clock,
                 const RunOptions& options)
        : program_(program),
          device_(device),
          clock_(clock),
          record_(options.record),
          opening_(Seam<MainWindowShell>::get(), [this] { opened(); }),
          shell_(&opening_) {
        hourly_.setInterval(kHourMs);
        QObject::connect(&hourly_, &QTimer::timeout, [this] { hour(); });
        hourly_.start();
        minute_.setInterval(kMinuteMs);
        QObject::connect(&minute_, &QTimer::timeout, [this] { minute(); });
        minute_.start();
        end_.setSingleShot(true);
        end_.setInterval(static_cast<int>(options.start.msecsTo(options.until)));
        QObject::connect(&end_, &QTimer::timeout, [this] { end(); });
        end_.start();
    }

  private:
    QString ms() const { return QString::number(clock_.now().toMSecsSinceEpoch()); }

    // Once the opening is over: the queue it restored, the library it loaded; then the
    // decks are watched after every main-loop tick.
    void opened() {
        form1* window = program_.mainWindow();
        if (!window || !window->mainLoopTimer2()) return;
        PlaylistQueue& queue = window->playQueue();
        QStringList ids;
        const bool library = zuDbMod::hasZuData();
        for (int row = 1; row <= queue.rowCount(); ++row) {
            const auto r = queue.storedRecord(row);
            ids << (library && r >= 1 ? zuDbMod::zuData().UniqueID(r, 0) : QString::number(r));
        }
        const bool whole = library && zuDbMod::zuData().libraryLoadedWhole() &&
                           !zuDbMod::zuData().libraryFromDamagedFile();
        record_.line({QStringLiteral("open"), ms(), QString::number(queue.cueOffset()),
                      ids.join(u','),
                      QString::number(library ? zuDbMod::zuData().recordCount() : 0),
                      whole ? QStringLiteral("1") : QStringLiteral("0")});
        observer_ = std::make_unique<OnAirObserver>(*window, device_, clock_, record_);
        QObject::connect(window->mainLoopTimer2(), &Timer::Action, window,
                         [this] { observer_->observe(); });
    }

    // The library saved, and the hour's lowest resident memory and open files (a file a
    // deck happens to be opening is not kept), with the highest.
    void hour() {
        // No save is due once the program is quitting (its quit saves the library itself).
        QString saved = QStringLiteral("-");
        if (zuDbMod::hasZuData() && !encodedecode::quitnow()) {
            // A save that waits seconds for a busy disk must not make the air late.
            QElapsedTimer took;
            took.start();
            clock_.standStillWhile([] { zuDbMod::zuData().saveDatabase(); });
            saved =
                zuDbMod::zuData().lastSaveSucceeded() ? QStringLiteral("1") : QStringLiteral("0");
            if (saved == u'0')
                std::fprintf(stderr, "the library save at %s failed\n",
                             qPrintable(clock_.now().toString(Qt::ISODate)));
            if (took.elapsed() > 1000)
                std::fprintf(stderr, "the library save at %s took %.1f s real\n",
                             qPrintable(clock_.now().toString(Qt::ISODate)),
                             static_cast<double>(took.elapsed()) / 1000);
        }
        sample();
        record_.line({QStringLiteral("hour"), ms(), QString::number(lowest_.rssKb),
                      QString::number(lowest_.fds), saved, QString::number(highest_.rssKb),
                      QString::number(highest_.fds), QString::number(lowest_.trackFds),
                      QString::number(highest_.trackFds), QString::number(lowest_.wakesOverThreads),
                      QString::number(heapInUseKb())});
        lowest_ = highest_ = {};
    }

    void minute() {
        std::printf("clock %lld\n", static_cast<long long>(clock_.now().toSecsSinceEpoch()));
        std::fflush(stdout);
        sample();
    }

    void sample() {
        const OpenFiles files = openFiles();
        const Sample now{residentKb(), files.others - clock_.openFiles(), files.tracks,
                         files.wakes - files.threads};
        if (lowest_.rssKb == 0) lowest_ = highest_ = now;
        lowest_ = {std::min(lowest_.rssKb, now.rssKb), std::min(lowest_.fds, now.fds),
                   std::min(lowest_.trackFds, now.trackFds),
                   std::min(lowest_.wakesOverThreads, now.wakesOverThreads)};
        highest_ = {std::max(highest_.rssKb, now.rssKb), std::max(highest_.fds, now.fds),
                    std::max(highest_.trackFds, now.trackFds),
                    std::max(highest_.wakesOverThreads, now.wakesOverThreads)};
    }

    void end() {
        record_.line({QStringLiteral("end"), ms(), QString::number(clock_.realSeconds(), 'f', 1)});
        ::kill(::getpid(), SIGTERM);
    }

    Program& program_;
    NullAudioBackend& device_;
    VirtualClock& clock_;
    RecordWriter record_;
    OpeningWatch opening_;
    ScopedSeam<MainWindowShell> shell_;
    QTimer hourly_, minute_, end_;
    struct Sample {
        qint64 rssKb = 0;
        int fds = 0;               // but the tracks' files and the wake-up descriptors
        int trackFds = 0;          // the tracks' files
        int wakesOverThreads = 0;  // wake-up descriptors less the threads alive
    };
    Sample lowest_, highest_;  // of the hour so far
    std::unique_ptr<OnAirObserver> observer_;
};

}  // namespace

QStringList runArguments(const RunOptions& o) {
    return {QStringLiteral("--record"), o.record,
            QStringLiteral("--start"),  o.start.toString(Qt::ISODate),
            QStringLiteral("--until"),  o.until.toString(Qt::ISODate),
            QStringLiteral("--factor"), QString::number(o.factor)};
}

bool parseRunArguments(const QStringList& arguments, RunOptions& o, QString* error) {
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        const QString& value = arguments[i + 1];
        if (name == QLatin1String("--record"))
            o.record = value;
        else if (name == QLatin1String("--start"))
            o.start = QDateTime::fromString(value, Qt::ISODate);
        else if (name == QLatin1String("--until"))
            o.until = QDateTime::fromString(value, Qt::ISODate);
        else if (name == QLatin1String("--factor"))
            o.factor = value.toDouble();
    }
    if (o.record.isEmpty() || !o.start.isValid() || !o.until.isValid() || o.until <= o.start) {
        if (error)
            *error = QStringLiteral("usage: --record FILE --start ISO --until ISO [--factor N]");
        return false;
    }
    return true;
}

int runStation(int argc, char** argv, const RunOptions& options) {
    // Kept to the end of the process: threads that slept on it may end after main() returns.
    auto* clock = new VirtualClock({options.start, options.factor});
    platform::setTickSourceForTesting([clock] { return clock->ticks(); });
    Seam<platform::TimeSource>::install(clock);
    QCoreApplication::setEventDispatcher(new VirtualTimeDispatcher(*clock));

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    auto device = std::make_unique<NullAudioBackend>();
    NullAudioBackend& null = *device;
    AudioEngine::instance().setBackend(std::move(device));

    Program program;
    StationWatch watch(program, null, *clock, options);
    program.open();
    const int result = app.exec();
    return program.finish(result);
}

}  // namespace soak
