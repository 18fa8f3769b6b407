/*
 * Shows the start-up messages in Qt boxes and lets single-shot timers answer for an absent user. A
 * notice returns to its caller at once and lives on the heap, while the quit message and the
 * question block in exec(), whose nested event loop is what lets their timers fire. The folder
 * dialog has no timer and waits for the user. Splash and progress calls are passed on to objects
 * that live elsewhere.
 */
#include "mainwindow/startup/StartupPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "controls/DialogStacking.h"
#include "controls/NoticeFit.h"
#include "controls/QuestionBox.h"
#include "core/CatchAll.h"
#include "tools/Splash1.h"
#include "tools/wait1.h"

void TimedStartupPrompts::notice(const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Kelvara"), text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    // The box outlives this call, so closing it, by the user or by the timer, is what frees it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    noticefit::fitWhenShown(*box);
    // Above the main window it belongs to, once that is shown.
    dialogstacking::showNotice(box);
    // With the box as context object, a notice that was closed and deleted early takes its pending
    // timer with it, and the callback never touches a dead pointer.
    QTimer::singleShot(noticefit::shownSeconds(text, seconds_) * 1000, box,
                       [box] { catchAll("startup.notice", [box] { box->close(); }); });
}

void TimedStartupPrompts::quitMessage(const QString& text) {
    // Also for a start nobody watches (a station's night restart, a service): the reason is
    // in its log. A carriage return is the message's own line break.
    const QString lines = QString(text).replace(u'\r', u'\n');
    std::fprintf(stderr, "Kelvara: %s\n", lines.toLocal8Bit().constData());
    // Flushed before exec() blocks, so the reason is already out if the process is killed while
    // the box is open.
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kelvara"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    noticefit::fitWhenShown(box);
    QTimer::singleShot(noticefit::shownSeconds(text, seconds_) * 1000, &box,
                       [&box] { catchAll("startup.quitMessage", [&box] { box.done(0); }); });
    box.exec();
}

bool TimedStartupPrompts::ask(const QString& message, const QString& explanation,
                              const QString& defaultButton, const QString& cancelButton,
                              bool unanswered) {
    QuestionBox box(QMessageBox::Question, message, explanation, defaultButton, cancelButton);
    noticefit::fitWhenShown(box);
    // The timeout clicks a real button instead of closing the box, so it takes the same route as a
    // user's press. With the default of 30 seconds this happens after 30000 ms.
    QTimer::singleShot(seconds_ * 1000, &box, [unanswered, &box] {
        catchAll("startup.ask", [&] { (unanswered ? box.yes() : box.no())->click(); });
    });
    box.exec();
    return box.answeredYes();
}

QString TimedStartupPrompts::chooseNewFolder(const QString& initialFolder, const QString& prompt,
                                             const QString& suggestedName, const QString& title,
                                             const QString& cancelCaption) {
    QFileDialog dialog(nullptr, title, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::FileName, prompt);
    dialog.setLabelText(QFileDialog::Reject, cancelCaption);
    dialog.selectFile(suggestedName);
    // Cancelling and an accepted dialog without a selection both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Only a splash window already made comes and goes: a run without one shows none.
void TimedStartupPrompts::showSplash(bool on) {
    if (Splash1* splash = Splash1::existing()) splash->setVisible(on);
}

void TimedStartupPrompts::showTask(const QString& task) {
    wait1::instance().updateProgressTask(task);
}
