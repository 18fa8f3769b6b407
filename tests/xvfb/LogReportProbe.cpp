// The play log's report of the program as main() builds it, under a real X server and a window
// manager (openbox), driven by xdotool's pointer and keys. Today's log holds a play of an ad and
// a play of a song; Playlist > Show Log by its keys, Save As clicked, the ads' category typed
// into the report options' "Filter Categories:" field with its box left as it stood, Continue,
// the file named in the save window and Return. The report written and read back leaves the
// ad's play out and keeps the song's. Run by run_drag.sh with --wm; exit status 0 when it does.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <cstdio>
#include <utility>

#include "controls/ZuPushButton.h"
#include "core/encodedecode_state.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/reports/LogSaveDialog.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

constexpr int kCategoriesColumn = 4;  // of a track line's values, after title, artist, album, year

// Today's log gets a play of the library's tone as a song and, a minute later, the same track
// logged as an ad of the "Ads" category.
void writeTodaysPlays() {
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(QDir(encodedecode::logsFolder()).filePath(playlog::dayFileName(now.date())));
    if (!file.open(QIODevice::Append)) return;
    QStringList song = playlog::trackValues(zuDbMod::zuData(), 1);
    song[kCategoriesColumn] = QStringLiteral("Songs");
    QStringList ad = song;
    ad[0] = QStringLiteral("Morning Ad");
    ad[kCategoriesColumn] = QStringLiteral("Ads");
    file.write(playlog::trackLine(now.addSecs(-120), song).toUtf8() + '\n');
    file.write(playlog::trackLine(now.addSecs(-60), ad).toUtf8() + '\n');
}

class LogReportProbe {
  public:
    explicit LogReportProbe(form1& w) : w_(w) {}

    int run() {
        onMain([] { writeTodaysPlays(); });
        if (!showLog() || !fillOptions() || !nameTheFile()) return 1;
        const bool written = waitFor(
            [&] { return onMain([&] { return QFile::exists(path_) && !log().reportRunning(); }); },
            30000, 100);
        check(written, QStringLiteral("the report is written"));
        QFile file(path_);
        const QString report =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        check(report.contains(QLatin1String("Tone 440")) &&
                  !report.contains(QLatin1String("Morning Ad")),
              QStringLiteral("the report keeps the song's play and leaves out the ad's"), "report");
        if (probesteps::failures() > 0) std::printf("the report:\n%s\n", qPrintable(report));
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    logwindow::log1& log() { return FormLogWindow::attach(w_).logWindow(); }

    // Playlist > Show Log by its keys on the main window, once the log shows both plays.
    bool showLog() {
        xdriver::xdotool(
            {"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        xdriver::key(QStringLiteral("ctrl+l"));
        const bool shown = waitFor(
            [&] {
                return onMain([&] {
                    return log().isVisible() && log().model()->rowCount() >= 2 &&
                           log().saveAsButton()->isEnabled();
                });
            },
            15000, 100);
        check(shown, QStringLiteral("Show Log shows today's two plays"));
        return shown;
    }

    // Save As clicked; in the options, the ads' category typed into the filter field, Continue.
    bool fillOptions() {
        // Clicked once the window manager has settled the log window too.
        windowkeys::takenBy(*onMain([&] { return &log(); }));
        xdriver::xdotool(
            onMain([&] { return probesteps::clickInWindow(&log(), log().saveAsButton()); }));
        reports::LogSaveDialog* options = nullptr;
        waitFor(
            [&] {
                options = onMain([] {
                    auto* d = probesteps::shownWindow<reports::LogSaveDialog>();
                    return d && QApplication::activeWindow() == d ? d : nullptr;
                });
                return options != nullptr;
            },
            10000, 100);
        check(options != nullptr, QStringLiteral("Save As asks for the report's options"));
        if (!options) return false;
        // Placed by the X server within the window: the window manager may not have told the
        // program yet where it put the window. One click, once the window manager has settled
        // the window: a click it did not take would be a click lost.
        windowkeys::takenBy(*options);
        xdriver::xdotool(
            onMain([&] { return probesteps::clickInWindow(options, options->catFilter()); }));
        const bool focused = waitFor(
            [&] { return onMain([&] { return options->catFilter()->hasFocus(); }); }, 10000, 100);
        check(focused, QStringLiteral("a click into the filter field gives it the keys"));
        xdriver::key(QStringLiteral("ctrl+a"));
        xdriver::type(QStringLiteral("Ads"));
        const bool typedIn =
            waitFor([&] { return onMain([&] { return options->catFilter()->text() == "Ads"; }); },
                    30000, 100);
        const auto [text, ticked] = onMain([&] {
            return std::pair(options->catFilter()->text(),
                             options->filterCategories()->isChecked());
        });
        check(typedIn, QStringLiteral("the filter field takes the category typed (\"%1\", %2)")
                           .arg(text, ticked ? QStringLiteral("ticked") : QStringLiteral("clear")));
        xdriver::xdotool(
            onMain([&] { return probesteps::clickInWindow(options, options->ContiuneButt()); }));
        return true;
    }

    // The save window, once it shows: the report's path typed over the name offered, Return.
    bool nameTheFile() {
        const bool asked = waitFor(
            [] { return onMain([] { return probesteps::shownWindow<QFileDialog>() != nullptr; }); },
            10000, 100);
        check(asked, QStringLiteral("Continue asks where the report goes"));
        if (!asked) return false;
        // Typed once the chooser has the keys from both sides.
        windowkeys::takenBy(*onMain([] { return probesteps::shownWindow<QFileDialog>(); }));
        xdriver::key(QStringLiteral("ctrl+a"));
        xdriver::type(path_);
        xdriver::key(QStringLiteral("Return"));
        return true;
    }

    form1& w_;
    const QString path_ = QDir::homePath() + QStringLiteral("/Royalty report.txt");
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<LogReportProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        probeprogram::writeToneLibrary({{440, 2.0}});
        return true;
    });
}
