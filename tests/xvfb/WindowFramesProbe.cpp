// The frames of the program's windows as main() builds them, under a real X server and a
// window manager (openbox), read from the X server itself (the window's place and the frame
// the window manager draws round it), driven by xdotool's keys and pointer:
// - the video window has its title bar in every windowed size, whatever mode it comes from
//   (each full-screen mode, a full screen closed by Escape and opened again, another windowed
//   size), lies whole on the screen, and comes back from a full screen where it stood;
// - closed and opened again in its normal, double and 720p sizes, it opens where it stood;
// - the main window, into full screen and out again, comes out titled and whole on the screen;
// - the Import window, its Options window and the Network window, opened and closed again
//   and again, open each time where they stood, whole on the screen.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/KelvaraApplication.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportWindow.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "preferences/PreferencesWindow.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::said;
using probesteps::Step;

xdriver::XFrame frameOf(const QWidget* w) {
    return w ? xdriver::xFrame(stacking::shownId(w)) : xdriver::XFrame{};
}

QString told(const xdriver::XFrame& f) {
    return QStringLiteral("%1 at %2, frame %3 %4 %5 %6")
        .arg(f.mapped ? QStringLiteral("mapped") : QStringLiteral("unmapped"), said(f.content))
        .arg(f.left)
        .arg(f.top)
        .arg(f.right)
        .arg(f.bottom);
}

// Where the program itself takes the window to be: its content and its frame as the toolkit
// has them, which a failed check shows beside the X server's, so that a window the window
// manager left elsewhere than the program believes is told apart from one the program put there.
QString believed(const QWidget& w) {
    return QStringLiteral("; the program has it at %1, its frame at %2")
        .arg(said(w.geometry()), said(w.frameGeometry()));
}

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool whole(const xdriver::XFrame& f) { return screenArea().contains(f.outer()); }

QStringList keys(const QString& k) { return {"key", "--clearmodifiers", k}; }

// The video window's modes by the Video menu's keys.
struct Mode {
    const char* keys;
    const char* name;
    QSize size;  // a windowed size; empty for a full screen
};
const Mode kLetterbox{"ctrl+4", "Full Screen (Letterbox)", {}};
const Mode kStretch{"ctrl+alt+4", "Full Screen (Stretch)", {}};
const Mode kZoomCrop{"ctrl+super+4", "Full Screen (Zoom Crop)", {}};
const Mode kHalf{"ctrl+0", "Half Size", {160, 120}};
const Mode kNormal{"ctrl+1", "Normal Size", {320, 240}};
const Mode kDouble{"ctrl+2", "Double Size", {640, 480}};
const Mode k360p{"ctrl+3", "Fixed Size 360p", {640, 360}};
const Mode k720p{"ctrl+alt+3", "Fixed Size 720p", {1280, 720}};
const Mode k1080p{"ctrl+super+3", "Fixed Size 1080p", {1920, 1080}};

// The steps that check the video window.
class VideoSteps {
  public:
    VideoSteps(AVEngine& video, std::vector<Step>& steps) : video_(video), steps_(steps) {}

    void alwaysOpen() {
        steps_.push_back({[] { return keys("ctrl+alt+grave"); }, [this] { return framed(kNormal); },
                          [this] { checkWindowed(kNormal, QStringLiteral("Always Open")); }});
    }

    // A full screen, then the windowed size: framed, whole, and where it stood if it fits there.
    void fromFullScreen(const Mode& full, const Mode& size, bool closedByEscape = false) {
        steps_.push_back({[full] { return keys(QString::fromLatin1(full.keys)); },
                          [this] { return fullScreen(); }, [this] { stood_ = before_; }});
        QString from = QString::fromLatin1(full.name);
        if (closedByEscape) {
            steps_.push_back({[] { return keys("Escape"); },
                              [this] { return !frameOf(&video_).mapped; }, [] {}});
            steps_.push_back(
                {[] { return keys("ctrl+alt+grave"); }, [this] { return fullScreen(); }, [] {}});
            from += QStringLiteral(" closed by Escape and opened again");
        }
        to(size, from);
    }

    // The windowed size from the size the window has now.
    void to(const Mode& size, const QString& from = {}) {
        if (!from.isEmpty() && !from.startsWith(QLatin1String("Full")))
            steps_.push_back({[] {
                                  return QStringList{"sleep", "0"};
                              },
                              [] { return true; }, [this] { stood_ = before_; }});
        const QString what = QString::fromLatin1(size.name) +
                             (from.isEmpty() ? QString() : QStringLiteral(" from ") + from);
        steps_.push_back({[size] { return keys(QString::fromLatin1(size.keys)); },
                          [this, size] { return framed(size); },
                          [this, size, what, from] {
                              checkWindowed(size, what);
                              if (!from.isEmpty()) checkStood(size, what);
                          }});
    }

    // Closed (Always Closed) and opened again (Always Open), three times: where it stood.
    void closedAndOpened(const Mode& size) {
        for (int round = 1; round <= 3; ++round) {
            steps_.push_back({[] { return keys("ctrl+super+grave"); },
                              [this] { return !frameOf(&video_).mapped; },
                              [this] { stood_ = before_; }});
            steps_.push_back({[] { return keys("ctrl+alt+grave"); },
                              [this, size] { return framed(size); },
                              [this, size, round] {
                                  const QString what = QStringLiteral("%1 closed and opened, %2")
                                                           .arg(QString::fromLatin1(size.name))
                                                           .arg(round);
                                  checkWindowed(size, what);
                                  probesteps::check(before_.content == stood_.content,
                                                    what + QStringLiteral(": where it stood, ") +
                                                        said(stood_.content));
                              }});
        }
    }

  private:
    bool fullScreen() {
        const xdriver::XFrame f = frameOf(&video_);
        return f.mapped && f.content == QGuiApplication::primaryScreen()->geometry();
    }
    bool sized(const xdriver::XFrame& f, const Mode& size) const {
        // A size whose frame the screen cannot hold takes what the screen holds.
        const QSize room = screenArea().size() - QSize(f.left + f.right, f.top + f.bottom);
        return f.content.size() == size.size.boundedTo(room);
    }
    // Framed, sized and whole, or, after the wait, what it came to.
    bool framed(const Mode& size) {
        now_ = frameOf(&video_);
        return now_.mapped && now_.titled() && sized(now_, size) && whole(now_);
    }
    void checkWindowed(const Mode& size, const QString& what) {
        xdriver::pause(700);  // settled: nothing the window manager still does undoes it
        framed(size);
        probesteps::check(now_.mapped && now_.titled() && sized(now_, size),
                          what + QStringLiteral(": a titled window of its size, ") + told(now_));
        probesteps::check(whole(now_), what + QStringLiteral(": whole on the screen, ") +
                                           told(now_) +
                                           (whole(now_) ? QString() : believed(video_)));
        before_ = now_;
    }
    // Back from a full screen at its place before it, unless its new size does not fit there.
    void checkStood(const Mode& size, const QString& what) {
        const QRect there(stood_.content.topLeft(), now_.content.size());
        const QRect outer = there.adjusted(-now_.left, -now_.top, now_.right, now_.bottom);
        if (!screenArea().contains(outer) || !sized(now_, size)) return;
        probesteps::check(now_.content.topLeft() == stood_.content.topLeft(),
                          what + QStringLiteral(": where it stood, ") + said(stood_.content));
    }

    AVEngine& video_;
    std::vector<Step>& steps_;
    xdriver::XFrame now_, before_, stood_;
};

// A window opened and closed again, three times: each time where it stood the first time, whole
// on the screen.
struct Cycle {
    QString name;
    std::function<QStringList()> open;
    std::function<QWidget*()> shown;
    std::function<QStringList()> close = [] { return keys("Escape"); };
};

void addCycles(std::vector<Step>& steps, const Cycle& c) {
    auto first = std::make_shared<xdriver::XFrame>();
    for (int round = 1; round <= 3; ++round) {
        steps.push_back(
            {c.open,
             [c] {
                 const xdriver::XFrame f = frameOf(c.shown());
                 return c.shown() && f.mapped && f.titled();
             },
             [c, first, round] {
                 xdriver::pause(500);
                 const xdriver::XFrame f = frameOf(c.shown());
                 const QString what = QStringLiteral("%1 opened, %2").arg(c.name).arg(round);
                 probesteps::check(f.mapped && whole(f),
                                   what + QStringLiteral(": whole on the screen, ") + told(f));
                 if (round == 1) *first = f;
                 probesteps::check(f.content == first->content,
                                   what + QStringLiteral(": where it stood, ") +
                                       said(first->content) + QStringLiteral(" now ") +
                                       said(f.content));
             }});
        steps.push_back({c.close, [c] { return !c.shown(); }, [] {}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    probeprogram::writeToneLibrary({{440, 30.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* main = probeprogram::openWindow(program);
    if (!main) return 1;
    AVEngine& video = avengine::host();

    auto steps = std::make_shared<std::vector<Step>>();
    // The keys to the main window, before keys meant for it.
    const Step activateMain{
        [main] {
            return QStringList{"windowactivate", "--sync", QString::number(main->winId())};
        },
        [] { return true; }, [] {}};
    steps->push_back(activateMain);
    VideoSteps v(video, *steps);
    v.alwaysOpen();
    v.fromFullScreen(kLetterbox, kNormal, true);
    v.fromFullScreen(kLetterbox, kNormal);
    v.fromFullScreen(kStretch, kDouble);
    v.fromFullScreen(kZoomCrop, k720p);
    v.fromFullScreen(kLetterbox, kHalf, true);
    v.fromFullScreen(kStretch, k360p);
    v.fromFullScreen(kZoomCrop, k1080p);
    v.to(kNormal, QStringLiteral("Fixed Size 1080p"));
    v.to(k720p, QStringLiteral("Normal Size"));
    v.to(kDouble, QStringLiteral("Fixed Size 720p"));
    for (const Mode* size : {&kNormal, &kDouble, &k720p}) {
        v.to(*size);
        v.closedAndOpened(*size);
    }
    steps->push_back({[] { return keys("ctrl+super+grave"); },
                      [&video] { return !frameOf(&video).mapped; }, [] {}});

    // The main window into full screen and out again by its menu item's keys, twice: each time
    // it comes out titled and whole on the screen.
    const auto mainFullScreen = [main] {
        const xdriver::XFrame f = frameOf(main);
        return f.mapped && f.content == QGuiApplication::primaryScreen()->geometry();
    };
    const auto mainFramed = [main] {
        const xdriver::XFrame f = frameOf(main);
        return f.mapped && f.titled() && whole(f);
    };
    for (int round = 1; round <= 2; ++round) {
        steps->push_back(activateMain);
        steps->push_back({[] { return keys("ctrl+super+f"); }, mainFullScreen,
                          [mainFullScreen, round] {
                              probesteps::check(mainFullScreen(),
                                                QStringLiteral("the main window full screen by "
                                                               "its keys, %1")
                                                    .arg(round));
                          }});
        steps->push_back({[] { return keys("ctrl+super+f"); }, mainFramed,
                          [main, round] {
                              xdriver::pause(700);  // settled, as for the video window
                              const xdriver::XFrame f = frameOf(main);
                              probesteps::check(
                                  f.mapped && f.titled() && whole(f),
                                  QStringLiteral("the main window out of full screen, %1: titled "
                                                 "and whole on the screen, ")
                                          .arg(round) +
                                      told(f) + (whole(f) ? QString() : believed(*main)));
                          }});
    }

    // The Import window (File > Import...), its Options window, and the Network window of the
    // preferences' Advanced page.
    steps->push_back(activateMain);
    addCycles(*steps, {QStringLiteral("Import"), [] { return keys("ctrl+alt+i"); },
                       [] { return probesteps::shownWindow<ImportWindow>(); }});
    steps->push_back({[] { return keys("ctrl+alt+i"); },
                      [] { return probesteps::shownWindow<ImportWindow>() != nullptr; }, [] {}});
    addCycles(
        *steps,
        {QStringLiteral("Import Options"),
         [] {
             for (auto* b : probesteps::shownWindow<ImportWindow>()->findChildren<QPushButton*>())
                 if (b->text() == TR::TROptions()) return probesteps::clickOnControl(b);
             return QStringList{"sleep", "0"};
         },
         [] { return probesteps::shownWindow<ImportOptionsWindow>(); }});
    steps->push_back({[] { return keys("Escape"); },
                      [] { return !probesteps::shownWindow<ImportWindow>(); }, [] {}});
    steps->push_back(
        {[] {
             return QStringList{"sleep", "0"};
         },
         [] { return true; },
         [] { Seam<encodedecode::PreferencesService>::get().showMe(TR::TRAdvanced(), false); }});
    const auto networkButton = [] {
        auto* preferences = probesteps::shownWindow<prefs::PreferencesWindow>();
        return preferences ? preferences->findChild<QPushButton*>(QStringLiteral("networksetbutt"))
                           : nullptr;
    };
    steps->push_back({[] {
                          return QStringList{"sleep", "0.5"};
                      },
                      [networkButton] {
                          QPushButton* b = networkButton();
                          return b && b->isVisible();
                      },
                      [] {}});
    addCycles(*steps, {QStringLiteral("Network"),
                       [networkButton] {
                           QPushButton* b = networkButton();
                           return b ? probesteps::clickOnControl(b) : QStringList{"sleep", "0"};
                       },
                       []() -> QWidget* {
                           QWidget* n = &network::network1::instance();
                           return n->isVisible() ? n : nullptr;
                       }});

    QTimer::singleShot(0, [&] { probesteps::runSteps(steps, 0, [&] { app.exit(0); }); });
    return probeprogram::runProbe(app, program, 180000);
}
