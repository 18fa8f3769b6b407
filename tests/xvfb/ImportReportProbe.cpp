// The report of the files a folder import could not take, on the program as main() builds it
// under a real X server and a window manager (openbox), the folder imported as an operator
// imports it (File > Import..., Folder, the folder typed into the chooser): two folders, each
// with an empty file and a broken one beside a good tone. The report names each folder once,
// with both its files beneath it. The tone, emptied after it came in, is the library's
// already: imported again, it is not reported, and the two folders stand in the report as
// before. Run by run_drag.sh with --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <cstdio>

#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "support/ToneStation.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

QString incoming() { return QDir::homePath() + QStringLiteral("/Incoming"); }

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The report's folders, each with the names listed beneath it, and how often each folder's
// heading stands in it.
struct Report {
    QMap<QString, QStringList> files;
    QMap<QString, int> headings;
    QString text;
};

Report readReport(const QString& text) {
    Report report;
    report.text = text;
    QString folder;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        if (line.startsWith(u'/') && line.endsWith(u'/')) {
            folder = line.chopped(1);
            ++report.headings[folder];
        } else if (line.startsWith(QLatin1String("    "))) {
            report.files[folder] << line.mid(4);
        }
    }
    for (QStringList& names : report.files) names.sort();
    return report;
}

class ImportReportProbe {
  public:
    explicit ImportReportProbe(form1& w) : w_(w) {}

    int run() {
        importAndRead(QStringLiteral("the first import"), 2);
        check(write(incoming() + QStringLiteral("/C/held.wav"), {}),
              QStringLiteral("the imported tone is emptied"));
        importAndRead(QStringLiteral("the import again"), 0);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    void importAndRead(const QString& what, int added) {
        onMain([] { report1::instance().close(); });
        check(probeprogram::importFolder(w_, incoming(), added),
              what + QStringLiteral(": the Import window imports the folder"));
        const auto shown = [] {
            return onMain([] {
                report1& window = report1::instance();
                return window.isVisible() ? window.text() : QString();
            });
        };
        waitFor([&] { return shown().contains(incoming()); }, 20000, 100);
        const Report report = readReport(shown());
        std::printf("%s, the report:\n%s\n", qPrintable(what), qPrintable(report.text));
        const QString a = incoming() + QStringLiteral("/A"), b = incoming() + QStringLiteral("/B");
        check(report.headings.value(a) == 1 && report.headings.value(b) == 1 &&
                  report.headings.size() == 2,
              what + QStringLiteral(": each folder with files it could not take is named once"));
        check(report.files.value(a) == QStringList{"broken.mp3", "empty.mp3"} &&
                  report.files.value(b) == QStringList{"empty.mp3", "noise.mp3"},
              what + QStringLiteral(": each folder's empty and broken file stand beneath it"));
        check(!report.text.contains(QLatin1String("held.wav")),
              what + QStringLiteral(": the tone the library holds is not reported"));
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<ImportReportProbe>(argc, argv, [] {
        probeprogram::writeToneLibrary({{440, 2.0}});
        for (const char* folder : {"A", "B", "C"}) QDir().mkpath(incoming() + u'/' + folder);
        const QByteArray noise(4000, '\x5a');
        const bool ok = write(incoming() + QStringLiteral("/A/broken.mp3"), noise) &&
                        write(incoming() + QStringLiteral("/A/empty.mp3"), {}) &&
                        write(incoming() + QStringLiteral("/B/noise.mp3"), noise) &&
                        write(incoming() + QStringLiteral("/B/empty.mp3"), {});
        tonestation::writeTone(incoming() + QStringLiteral("/A/tone.wav"), 550, 1.0);
        tonestation::writeTone(incoming() + QStringLiteral("/C/held.wav"), 660, 1.0);
        if (ok) return true;
        std::printf("FAILED: the files to import could not be written\n");
        return false;
    });
}
