// Memory of a loaded library in the program itself: the built program is started on a fresh
// home (offscreen, the null audio device) with an empty library and with generated libraries
// of 100,000 (and, asked for, 1,000,000) records, and once its main window is shown and its
// memory has settled, its resident memory (VmRSS) and peak (VmHWM) are read from /proc. The
// figures a record are the difference to the empty start divided by the records. Each home is
// started three times: the first start sorts the library, a later one finds its orders in
// place. Not a Google Benchmark: one run, one program at a time.
//
//   bench_library_memory [--records N[,N...]] [--program PATH] [--keep] [--stages]
//
// --stages adds, for each size, the library's heap in this process itself (malloc's blocks
// in use) after the records are read and after the sort that follows at start-up, beside
// the size of one record, to tell what a record's memory goes to.
//
// The library files are written by this program run again as a child (`--write N FOLDER`), so
// that the generating library's memory is gone before the program is started.
#include <malloc.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"

namespace {

class FillDb : public zuDb {
  public:
    using zuDb::afterRecords;
    using zuDb::loadRecords;
    using zuDb::rec;
    using zuDb::Record;
};

// A station's library: titles unique, artists, albums, years and categories repeating as
// they do in a real library, the times and counts in their stored forms.
void writeLibrary(int records, const QString& dataFolder) {
    QDir().mkpath(dataFolder + QStringLiteral("/Library"));
    encodedecode::setLibpath(dataFolder);
    std::mt19937 rng(20261220);
    QStringList artists, albums;
    for (int a = 0; a < std::max(1, records / 8); ++a) artists << benchsupport::syllableWord(rng);
    for (int a = 0; a < std::max(1, records / 12); ++a)
        albums << benchsupport::syllableWord(rng) + u' ' + benchsupport::syllableWord(rng);
    const QStringList categories{
        QStringLiteral("Pop"),  QStringLiteral("Rock"),           QStringLiteral("Pop/Gold"),
        QStringLiteral("Jazz"), QStringLiteral("Rock/Recurrent"), QStringLiteral("Ads")};
    std::uniform_int_distribution<int> pickArtist(0, static_cast<int>(artists.size()) - 1);
    std::uniform_int_distribution<int> pickAlbum(0, static_cast<int>(albums.size()) - 1);
    std::uniform_int_distribution<int> small(0, 59);
    FillDb db;
    for (int k = 0; k < records; ++k) {
        const auto r = db.newRecord();
        auto& rc = db.rec(r);
        const QString artist = artists[pickArtist(rng)];
        const QString album = albums[pickAlbum(rng)];
        rc.song[1] = benchsupport::syllableWord(rng) + u' ' + benchsupport::syllableWord(rng);
        rc.song[2] = artist;
        rc.song[3] = benchsupport::syllableWord(rng);
        rc.song[4] = QStringLiteral("00:%1.00").arg(small(rng) / 4, 2, 10, QLatin1Char('0'));
        rc.song[5] = QStringLiteral("03:%1.50").arg(small(rng), 2, 10, QLatin1Char('0'));
        rc.song[6] = categories[small(rng) % categories.size()];
        rc.song[9] = album;
        rc.song[10] = QString::number(1960 + small(rng));
        rc.song[14] = QString::number(small(rng));
        rc.song[15] =
            QStringLiteral("2026-11-%1 10:00:00").arg(1 + small(rng) / 2, 2, 10, QLatin1Char('0'));
        rc.song[17] = small(rng) % 2 == 0 ? QStringLiteral("Fade") : QStringLiteral("Cold");
        rc.songFileID = 1000000u + static_cast<unsigned>(r);
        db.UpdateSearchCache(r);
        db.filepath(r, 0,
                    QStringLiteral("/srv/music/%1/%2/%3 %4.mp3")
                        .arg(artist, album)
                        .arg(r, 6, 10, QLatin1Char('0'))
                        .arg(rc.song[1]));
        db.UniqueID(r, 0, db.generateNewUniqueID());
    }
    db.sortDatabase(-1);
    db.saveDatabase();
}

struct Memory {
    double rssMB = 0, hwmMB = 0;
};

std::optional<Memory> memoryOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    Memory m;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    m.rssMB = rss.match(text).captured(1).toDouble() / 1024.0;
    m.hwmMB = hwm.match(text).captured(1).toDouble() / 1024.0;
    return m;
}

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

struct Opened {
    bool ok = false;
    QString records;
    Memory memory;
    double seconds = 0;
};

// Starts the program on `home`, waits for its main window, then for its resident memory to
// hold still (three readings a second apart within 1 MB), reads it and ends the program.
Opened openProgram(const QString& programPath, const QString& home) {
    Opened result;
    QProcess program;
    QProcessEnvironment env = programEnvironment(home);
    env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvara.startup.info=true"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(programPath, {});
    if (!program.waitForStarted(30000)) return result;
    QByteArray output;
    const QRegularExpression shown(QStringLiteral("kelvara\\.startup: main window shown"));
    const QRegularExpression records(QStringLiteral("kelvara\\.startup: opened: .*records (\\d+)"));
    while (clock.elapsed() < 300000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        output += program.readAll();
        if (shown.match(QString::fromUtf8(output)).hasMatch()) break;
    }
    result.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    double last = -100;
    for (int steady = 0, n = 0; steady < 3 && n < 60 && program.state() == QProcess::Running; ++n) {
        program.waitForReadyRead(1000);
        output += program.readAll();
        const auto m = memoryOf(program.processId());
        if (!m) break;
        steady = std::abs(m->rssMB - last) < 1.0 ? steady + 1 : 0;
        last = m->rssMB;
        result.memory = *m;
        result.ok = true;
    }
    result.records = records.match(QString::fromUtf8(output)).captured(1);
    signalChild(program, SIGTERM);
    if (!program.waitForFinished(120000)) program.kill();
    program.waitForFinished(10000);
    if (!result.ok) std::fprintf(stderr, "%s\n", output.constData());
    return result;
}

double heapInUseMB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
}

// The stages of a load in this process: the records read, then the start-up sort.
int stagesChild(const QStringList& args) {
    const int records = args.value(2).toInt();
    QFile file(args.value(3) + QStringLiteral("/Library/Kelvara Database"));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    const double before = heapInUseMB();
    auto db = std::make_unique<FillDb>();
    const double made = heapInUseMB();
    zuDb::LoadState load;
    db->loadRecords(bytes, load);
    const double read = heapInUseMB();
    db->afterRecords(load);
    const double sorted = heapInUseMB();
    const double n = std::max(records, 1);
    std::printf(
        "  in process: a record %zu B; heap a record: new library %.0f B, records "
        "read %.0f B, after the sort %.0f B (the sort %.0f B)\n",
        sizeof(FillDb::Record), (made - before) * 1048576.0 / n, (read - before) * 1048576.0 / n,
        (sorted - before) * 1048576.0 / n, (sorted - read) * 1048576.0 / n);
    return 0;
}

int writeChild(const QStringList& args) {
    writeLibrary(args.value(2).toInt(), args.value(3));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == QStringLiteral("--write")) return writeChild(args);
    if (args.value(1) == QStringLiteral("--stages-child")) return stagesChild(args);

    QList<int> sizes{100000};
    const qsizetype at = args.indexOf(QStringLiteral("--records"));
    if (at >= 0) {
        sizes.clear();
        for (const QString& n : args.value(at + 1).split(u',')) sizes << n.toInt();
    }
    const qsizetype programAt = args.indexOf(QStringLiteral("--program"));
    const QString programPath =
        programAt >= 0 ? args.value(programAt + 1) : QStringLiteral(KELVARA_PROGRAM);
    std::printf("load average %s\n", qPrintable(loadAverage()));
    std::optional<Memory> empty;
    for (const int records : QList<int>{0} + sizes) {
        QTemporaryDir home;
        home.setAutoRemove(!args.contains(QStringLiteral("--keep")));
        const QString data = home.path() + QStringLiteral("/Music/Kelvara");
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--write"), QString::number(records), data});
        if (!writer.waitForFinished(-1) || writer.exitCode() != 0) {
            std::printf("writing the library of %d records failed\n", records);
            return 1;
        }
        const qint64 fileBytes =
            QFileInfo(data + QStringLiteral("/Library/Kelvara Database")).size();
        // The first start sorts the library it finds; its one-time migrations may change
        // records (categories put in order), and its quit then saves. A later start whose
        // file is the one an earlier start found its orders in place in sorts nothing: the
        // third start is a station's every start from then on.
        for (const int start : {1, 2, 3}) {
            const Opened o = openProgram(programPath, home.path());
            if (!o.ok) {
                std::printf("the program with %d records did not open\n", records);
                return 1;
            }
            std::printf(
                "records %7d start %d (program says %s)  file %7.1f MB  shown after %6.2f s  "
                "VmRSS %8.1f MB  VmHWM %8.1f MB",
                records, start, qPrintable(o.records), static_cast<double>(fileBytes) / 1048576.0,
                o.seconds, o.memory.rssMB, o.memory.hwmMB);
            if (records == 0 && start == 1) {
                empty = o.memory;
            } else if (records > 0 && empty) {
                const double n = records;
                std::printf(
                    "  over the empty start: %6.0f B a record resident, %6.0f B peak, "
                    "file %4.0f B a record",
                    (o.memory.rssMB - empty->rssMB) * 1048576.0 / n,
                    (o.memory.hwmMB - empty->hwmMB) * 1048576.0 / n,
                    static_cast<double>(fileBytes) / n);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
        if (records > 0 && args.contains(QStringLiteral("--stages"))) {
            QProcess stages;
            stages.setProcessChannelMode(QProcess::ForwardedChannels);
            stages.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--stages-child"), QString::number(records), data});
            stages.waitForFinished(-1);
        }
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return 0;
}
