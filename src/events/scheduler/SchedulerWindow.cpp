/*
 * Puts the scheduler page in a window of its own and decides what closing means. Escape goes
 * through close(), so it too ends in closeEvent, where the page first deals with unsaved changes;
 * then the window hides or, while the program quits, really closes.
 */
#include "events/scheduler/SchedulerWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "events/scheduler/SchedulerPage.h"

SchedulerWindow::SchedulerWindow(SchedulerHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), page_(new SchedulerPage(host, this)) {
    setObjectName(QStringLiteral("zaRorur.Scheduler"));
    setWindowTitle(TR::TRScheduler() + QLatin1String("[*]"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(page_);
    resize(760, 520);
}

// A Cancel in the save question keeps the window open and calls a quit off.
void SchedulerWindow::closeEvent(QCloseEvent* event) {
    catchAll("zaRorur.CancelClose", [&] {
        if (page_->saveChanges()) {
            encodedecode::setQuitnow(false);
            event->ignore();
            return;
        }
        if (encodedecode::quitnow()) {
            event->accept();
            return;
        }
        // Ignoring the event stops Qt from closing the window itself, so hiding is all that
        // happens.
        event->ignore();
        hide();
    });
}

void SchedulerWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        catchAll("zaRorur.EscapeKey", [&] { close(); });
        return;
    }
    QWidget::keyPressEvent(event);
}
