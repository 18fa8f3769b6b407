// A question that blocks the whole program stays in front of the windows it blocks, under a
// real X server and a window manager (openbox), with the window rules the program installs
// and the pointer moved by xdotool: the program's report written while the program starts
// (while the splash, kept above the other windows, is still up, or before the main window
// shows, which the report is then put above) does not cover a question opened meanwhile (the
// last run's crash report, asked as the opening ends), and a click on the question's button
// reaches it; the same for a tool window kept above and for the report written while the
// question is already open.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "controls/DialogStacking.h"
#include "controls/ModalKeys.h"
#include "controls/NoticeOwner.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"
#include "xvfb/XDriver.h"

namespace {

void check(bool ok, const QString& what) { probesteps::check(ok, what); }

class MainWindowOwner final : public NoticeOwner {
  public:
    explicit MainWindowOwner(QWidget* main) : main_(main) {}
    QWidget* noticeOwner() override { return main_; }

  private:
    QWidget* main_;
};

// The question, app-modal as the crash report's is, with one button that answers it.
QMessageBox* openQuestion(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Question"), text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->addButton(QStringLiteral("Don’t Send"), QMessageBox::RejectRole);
    box->show();
    return box;
}

QPushButton* answerButton(QMessageBox* box) {
    return qobject_cast<QPushButton*>(box->buttons().value(0));
}

// Settled: every window shown is on the screen and listed by the window manager, which has
// given the question the keys and stacks it above each of them (a window shown just before,
// which the window manager activates first, has had its turn then).
bool settledBelow(const QMessageBox* box) {
    if (stacking::managersActive() != stacking::shownId(box)) return false;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QTipLabel") &&
            (!stacking::placed(w) || (w != box && !stacking::above(box, w))))
            return false;
    return true;
}

// Once `box` and `other` have settled on the screen: the question stands above the other
// window and a click on its button closes it.
void checkInFront(QMessageBox* box, const QWidget* other, const QString& name) {
    xdriver::waitFor([&] { return settledBelow(box) && stacking::placed(other); }, 10000, 100);
    const bool inFront = stacking::aboveOnceStacked(box, other);
    check(inFront, name + QStringLiteral(": the question stands above it"));
    QPointer<QMessageBox> guarded(box);
    xdriver::xdotool(probesteps::clickInWindow(box, answerButton(box)));
    const bool closed = xdriver::waitFor([&] { return !guarded || !guarded->isVisible(); }, 30000);
    check(closed, name + QStringLiteral(": a click on the question's button closes it"));
    if (guarded) guarded->close();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    // The window rules the program installs: the keys of a question, and a window shown
    // while one kept above the others is up standing above that one.
    modalkeys::install();
    dialogstacking::ShowRule showRule;
    QMainWindow main;
    main.setObjectName(QStringLiteral("form1"));
    main.resize(1000, 700);
    main.move(40, 40);
    MainWindowOwner owner(&main);
    Seam<NoticeOwner>::install(&owner);

    // A tool window kept above the others while the program is active, as the splash of the
    // start and the Hot Keys window are, over the middle of the screen where questions open.
    QWidget tool(nullptr, Qt::Tool);
    tool.setWindowTitle(QStringLiteral("Tool"));
    tool.setGeometry(300, 200, 700, 500);
    const auto showKeptAbove = [&] {
        tool.show();
        tool.windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
        xdriver::waitFor([&] { return stacking::placed(&tool) && stacking::keptAbove(&tool); },
                         10000, 100);
    };

    QTimer::singleShot(0, [&] {
        // The start on a busy machine: the splash (a tool window kept above) still up as the
        // last run's crash report is asked, a report line written then, the splash gone, and
        // the main window shown after.
        showKeptAbove();
        QMessageBox* crash = openQuestion(QStringLiteral("The last run quit unexpectedly."));
        xdriver::waitFor([&] { return stacking::placed(crash); }, 10000, 100);
        report1::instance().logline(QStringLiteral("A line written while the program starts."),
                                    false, false, false);
        xdriver::waitFor([&] { return stacking::placed(&report1::instance()); }, 10000, 100);
        tool.hide();
        main.show();
        checkInFront(crash, &report1::instance(),
                     QStringLiteral("the report of the start, written while the splash was up"));
        report1::instance().close();
        main.hide();

        // The start on a quiet machine: the report line before the main window shows, the
        // question, then the main window, which the report is put above (shown again
        // without the keys).
        report1::instance().logline(QStringLiteral("A line written while the program starts."),
                                    false, false, false);
        QMessageBox* again = openQuestion(QStringLiteral("The last run quit unexpectedly."));
        xdriver::waitFor([&] { return stacking::placed(again); }, 10000, 100);
        main.show();
        checkInFront(again, &report1::instance(),
                     QStringLiteral("the report of the start, put above the main window"));
        report1::instance().close();

        // On the shown program: a question asked while a tool window is kept above.
        showKeptAbove();
        QMessageBox* asked = openQuestion(QStringLiteral("Remove the category?"));
        checkInFront(asked, &tool, QStringLiteral("a tool window kept above"));
        tool.hide();

        // A line written while a question is open.
        QMessageBox* question = openQuestion(QStringLiteral("Remove all empty categories?"));
        xdriver::waitFor([&] { return stacking::placed(question); }, 10000, 100);
        report1::instance().logline(QStringLiteral("A line written while a question is open."),
                                    false, false, false);
        checkInFront(question, &report1::instance(),
                     QStringLiteral("the report opened while the question is open"));
        app.exit(0);
    });
    QTimer::singleShot(probesteps::scaled(60000), [&] {
        check(false, QStringLiteral("the probe finished in time"));
        app.exit(1);
    });
    const int result = app.exec();
    std::printf("%d checks wrong\n", probesteps::failures());
    return probesteps::failures() == 0 && result == 0 ? 0 : 1;
}
