/*
 * Shows the state of an import and collects the wish to cancel it. A run calls showme, then sets
 * tasks, maximum, values and details while polling cancelPressed, and ends with hideme. Cancel
 * stops nothing by itself: it sets a flag that the run must ask for.
 */
#include "import/ImportProgressWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

#include "controls/SmallSystemFont.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "tools/WindowEffects.h"

namespace {

QLabel* label(QWidget* parent, int x, int y, int w, int h, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setFont(font);
    return l;
}

}  // namespace

// CustomizeWindowHint with only the title hint leaves out the close button, so the window goes
// away through hideme.
ImportProgressWindow::ImportProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("importProgress"));
    setWindowTitle(TR::TRProgress());
    setFixedSize(350, 118);
    QFont taskFont = font();
    taskFont.setPointSize(16);
    task_ = label(this, 20, 14, 311, 20, taskFont);
    detail1_ = label(this, 19, 38, 311, 13, systemfonts::small());
    detail2_ = label(this, 19, 52, 311, 13, systemfonts::small());
    bar_ = new QProgressBar(this);
    bar_->setGeometry(20, 73, 220, 24);
    bar_->setTextVisible(false);
    cancel_ = new ZuPushButton(TR::TRCancel(), this);
    cancel_->setGeometry(250, 74, 84, 29);
    cancel_->setBold(true);
    connect(cancel_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("importProgress.waitcancel.MouseUp", [&] { canceled_ = true; }); });
    reset();
}

// Restores texts and bar only; the cancel flag is left alone, so it can still be read after
// hideme.
void ImportProgressWindow::reset() {
    task_->setText(TR::TRImporting_ell());
    detail1_->clear();
    detail2_->clear();
    bar_->setRange(0, 0);
    bar_->setValue(0);
}

void ImportProgressWindow::showme() {
    catchAll("importProgress.showme", [&] {
        // Cleared before the window appears, so that a click from an earlier run cannot cancel
        // this one.
        canceled_ = false;
        inProgress_ = true;
        bar_->setRange(0, 0);
        bar_->setValue(0);
        detail1_->setText(TR::TRPleaseWaitAMoment_());
        detail2_->clear();
        // Centres the window: on a free area of 1920 by 1040 at the origin, (959, 519) less (174,
        // 58) puts its corner at (785, 461).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        // A window already shown is not faded in again.
        encodedecode::fadeMe(this, false);
        raise();
    });
}

void ImportProgressWindow::hideme() {
    catchAll("importProgress.hideme", [&] {
        inProgress_ = false;
        encodedecode::fadeMe(this, true);
        hide();
        // Comes after hide, so the texts are not seen changing back.
        reset();
    });
}

// A click on Cancel, or the primary button held down over it at this moment (strictly
// inside its edges): a run polling between its steps sees the press before the release.
bool ImportProgressWindow::cancelPressed() {
    return catchAll("importProgress.cancelPressed", [&] {
        if (canceled_) return true;
        // A hidden button still has a screen position, hence the visibility test. A held press is
        // not remembered: released elsewhere, it no longer counts at the next poll.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !isVisible()) return false;
        const QRect button(cancel_->mapToGlobal(QPoint(0, 0)), cancel_->size());
        const QPoint at = QCursor::pos();
        return at.x() > button.left() && at.x() < button.left() + button.width() &&
               at.y() > button.top() && at.y() < button.top() + button.height();
    });
}

void ImportProgressWindow::updateProgressTask(const QString& task) {
    // Widgets may be touched only from their own thread; a call from another one is dropped, not
    // queued.
    if (QThread::currentThread() != thread()) return;
    task_->setText(task);
    detail1_->setText(TR::TRPleaseWaitAMoment_());
    detail2_->clear();
    bar_->setValue(0);
}

void ImportProgressWindow::updateProgressDetails(const QString& detail1, const QString& detail2) {
    // A change of letter case alone is not worth a redraw.
    if (detail1_->text().compare(detail1, Qt::CaseInsensitive) != 0) detail1_->setText(detail1);
    if (detail2_->text().compare(detail2, Qt::CaseInsensitive) != 0) detail2_->setText(detail2);
}

void ImportProgressWindow::updateProgressMax(int maximum) {
    // A negative maximum becomes 0, the busy animation.
    if (bar_->maximum() != maximum) bar_->setRange(0, std::max(0, maximum));
}

void ImportProgressWindow::updateProgress(int value) {
    // QProgressBar ignores a value outside its range, so the maximum must be set first: with 100,
    // a value of 120 changes nothing.
    if (bar_->value() != value) bar_->setValue(value);
}
