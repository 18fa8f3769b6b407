// The notice of a quit whose settings cannot be written, met where the operator meets it: the
// program as main() builds it, under a real X server with a window manager, driven by xdotool.
// Once the program has started its settings folder is mounted read-only (the probe gets
// mounts of its own before anything else runs: skipped, 77, where the system allows none), its
// main window is moved (a setting the quit writes), then Ctrl+Q, its question answered with
// Return, and nothing more. The notice that names the trouble and the settings not kept shows
// its text whole (the text's height, wrapped as it wraps it, inside what shows of its room, or
// a scroll bar that reaches the text's end) in a window that lies on the screen; it stays up
// at least the time its text takes to read, closes by itself, and the program then ends.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <atomic>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/NoticeFit.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtext.h"
#include "controls/bigtextForm.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/PrivateMounts.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/TextFit.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::onMain;

const QString kQuitWords = QStringLiteral("There was a problem updating the Kelvara Preferences");

QString settingsFolder() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Kelvara");
}

// The quit's notice as it showed, read on the main thread as it goes (when it hides, its
// place and size are those it had on the screen).
struct Seen {
    QString text;
    int needs = 0;          // the text's height at the width it wraps at
    int inSight = 0;        // what shows of the room the text is laid out in
    bool scrolls = false;   // a scroll bar shows, whose range reaches the text's end
    bool onScreen = false;  // the window, its frame included, lies on the screen
    bool okInside = false;  // its OK button lies inside it
    qint64 upMs = 0;
    bool byItself = false;
};

// Watches the program's own notices of the quit, from the moment each shows until it hides.
class QuitNotices final : public QObject {
  public:
    std::vector<Seen> seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        auto* notice = qobject_cast<bigtextForm*>(watched);
        if (!notice || !notice->Label1 || !notice->Label1->text().contains(kQuitWords))
            return false;
        if (event->type() == QEvent::Show && !clocks_.contains(notice)) {
            clocks_[notice].start();
        } else if (event->type() == QEvent::Hide && clocks_.contains(notice)) {
            seen.push_back(read(*notice));
            seen.back().upMs = clocks_.take(notice).elapsed();
        }
        return false;
    }

  private:
    static Seen read(bigtextForm& notice) {
        Seen s;
        QLabel& text = *notice.Label1;
        s.text = text.text();
        s.needs = text.heightForWidth(text.width());
        s.inSight = textfit::shownRoom(&text, text.rect()).height();
        if (auto* area = qobject_cast<QScrollArea*>(text.parentWidget()->parentWidget())) {
            const QScrollBar* bar = area->verticalScrollBar();
            s.scrolls = bar->isVisible() && bar->maximum() + area->viewport()->height() >= s.needs;
        }
        s.onScreen = notice.screen()->availableGeometry().contains(notice.frameGeometry());
        s.okInside = notice.rect().contains(notice.bOK->geometry());
        s.byItself = notice.answeredByItself;
        return s;
    }
    QHash<bigtextForm*, QElapsedTimer> clocks_;
};

// A check once the program may have ended: said and counted, nothing asked of it.
void say(bool ok, const QString& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    if (!ok) ++probesteps::failures();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!privatemounts::enter()) {
        std::printf("SKIPPED: no mounts of the probe's own here\n");
        return 77;
    }
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    std::atomic_bool quit{false};
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    QuitNotices notices;
    app.installEventFilter(&notices);
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    probeprogram::runStepsBeside(app, program, [&] {
        const QString id = QString::number(onMain([&] { return window->winId(); }));
        xdriver::xdotool({"windowmove", "--sync", id, "40", "60"});
        xdriver::pause(1000);
        const bool readOnly = privatemounts::bindReadOnly(settingsFolder());
        say(readOnly, QStringLiteral("the settings folder is mounted read-only"));
        if (!readOnly) return 1;
        say(probeprogram::quitThroughTheWindowSystem(*window, quit),
            QStringLiteral("Ctrl+Q quits once its question is answered"));
        return 0;
    });
    // Here the program has ended: its end waited for the notice to close.
    say(notices.seen.size() == 1,
        QStringLiteral("one notice of the settings not kept showed (%1)").arg(notices.seen.size()));
    for (const Seen& s : notices.seen) {
        std::printf("  the notice said: %s\n", qPrintable(QString(s.text).replace(u'\n', u' ')));
        say(s.inSight >= s.needs || s.scrolls,
            QStringLiteral("its text shows whole: %1 px of the %2 it needs in sight%3")
                .arg(s.inSight)
                .arg(s.needs)
                .arg(s.scrolls ? QStringLiteral(", the rest by its scroll bar") : QString()));
        say(s.onScreen && s.okInside, QStringLiteral("its window and its OK lie on the screen"));
        const int chosen = noticefit::shownSeconds(s.text, bigtext::kEndNoticeSeconds);
        // A coarse timer may end 5 % early.
        say(s.upMs >= chosen * 1000 * 95 / 100,
            QStringLiteral("it stayed up %1 s, its text's reading takes %2 s")
                .arg(double(s.upMs) / 1000.0, 0, 'f', 1)
                .arg(chosen));
        say(s.byItself, QStringLiteral("it closed by itself, and the program ended"));
    }
    std::printf("%d checks failed\n", probesteps::failures());
    return probesteps::failures() == 0 ? 0 : 1;
}
