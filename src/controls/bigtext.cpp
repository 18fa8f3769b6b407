#include "controls/bigtext.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>
#include <memory>

#include "controls/DialogStacking.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtextForm.h"
#include "core/BoundedLines.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"

namespace {

// The alert texts use carriage returns as line ends; a long line (a name from a file) is cut.
QString shown(const QString& message) {
    QString text = boundedlines::bounded(message);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool validType(int dialogType) { return dialogType >= 0 && dialogType <= 3; }

}  // namespace

bigtext& bigtext::instance() {
    static bigtext* alert = new bigtext;  // lives for the run
    return *alert;
}

void bigtext::dialog(const QString& message) { dialog(message, 1, QString(), QString(), false); }

void bigtext::noticeWithoutWaiting(const QString& message) {
    showStartupNotice(message, {}, startupSeconds);
}

void bigtext::withdrawNotice(const QString& message) {
    catchAll("bigtext.withdrawNotice", [&] {
        std::erase(waiting_, message);
        if (closeNoticeShown_ && noticeShown_ == message) closeNoticeShown_();
        for (const auto& [form, text] : noticesWithoutWaiting_)
            if (form && text == message) form->finish(2);
    });
}

void bigtext::noticeOnScreen(int dialogType, const QString& message, std::function<void()> close) {
    noticeShown_ = dialogType == 1 ? message : QString();
    closeNoticeShown_ = dialogType == 1 ? std::move(close) : std::function<void()>();
}

void bigtext::noticeAtTheEnd(const QString& message) {
    if (bigtextForm* form = showStartupNotice(message, {}, endNoticeSeconds))
        endNotices_.emplace_back(form);
}

void bigtext::waitForEndNotices() {
    catchAll("bigtext.waitForEndNotices", [&] {
        const auto open = [this] {
            std::erase_if(endNotices_,
                          [](const QPointer<bigtextForm>& f) { return !f || !f->isVisible(); });
            return !endNotices_.empty();
        };
        if (!open()) return;
        // Past the notices' own time the end goes on whatever became of them.
        std::int64_t longest = 0;
        for (const QPointer<bigtextForm>& notice : endNotices_)
            longest = std::max(longest, notice->autoConfirmCountdown);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!open()) loop.quit();
        });
        poll.start(50);
        QTimer::singleShot(int(longest + 2) * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    });
}

std::int64_t bigtext::dialog(const QString& message, int dialogType, const QString& okCaption,
                             const QString& cancelCaption, bool autoConfirm) {
    if (!validType(dialogType)) {
        // Answering anything but a refusal could confirm what the caller never showed.
        encodedecode::ReportError(
            QStringLiteral("Invalid Dialog Type: ") + QString::number(dialogType), nullptr);
        return 0;
    }
    if (dialogType == 1 && !autoConfirm && nobodyMayAnswer()) {
        showStartupNotice(message, okCaption, startupSeconds);
        return 2;
    }
    if (showing_) {
        // Asked from a timer or handler while an alert is up. A notice keeps its message for
        // later; a question cannot be answered by anybody now, so it is refused.
        if (dialogType == 1) waiting_.push_back(message);
        return 0;
    }
    showing_ = true;
    struct Done {
        bigtext& alert;
        ~Done() {
            alert.showing_ = false;
            alert.onItsOwn_ = false;
            if (!alert.waiting_.empty()) alert.showWaitingNoticesLater();
        }
    } done{*this};

    for (;;) {
        goneUnanswered_ = false;
        const std::int64_t answer =
            showOnce(message, dialogType, okCaption, cancelCaption, autoConfirm);
        // A notice that went with the window it stood over was never read: it is shown again,
        // on its own above every window, until it is answered or its own time is up.
        if (dialogType != 1 || !goneUnanswered_) return answer;
        onItsOwn_ = true;
    }
}

QWidget* bigtext::parentWindow() const {
    if (onItsOwn_) return nullptr;
    QWidget* front = QApplication::activeWindow();
    // A notice shown without waiting goes by itself (its own time, its OK) and would take an
    // alert standing over it along: the alert then stands on its own above every window.
    if (auto* notice = qobject_cast<bigtextForm*>(front); notice && !notice->isModal())
        return nullptr;
    return front;
}

std::int64_t bigtext::showOnce(const QString& message, int dialogType, const QString& okCaption,
                               const QString& cancelCaption, bool autoConfirm) {
    return catchAll(
        "bigtext.dialog",
        [&]() -> std::int64_t {
            // The own form, on the heap and watched: the window in front, its parent, may be
            // deleted while the alert waits (a closing window's deferred delete runs in the
            // alert's own event loop) and takes the alert with it.
            const bool platform = platformForm();
            std::unique_ptr<bigtextForm> owned(platform ? nullptr
                                                        : new bigtextForm(parentWindow()));
            QPointer<bigtextForm> form = owned.get();
            // The wait window steps aside while the alert asks, and comes back without its
            // Cancel button.
            encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
            const bool waitWasShown = wait.waitShown();
            if (waitWasShown) wait.hideme();
            struct ShowWaitAgain {
                encodedecode::DialogService& wait;
                bool again;
                ~ShowWaitAgain() {
                    if (again) wait.showme(false);
                }
            } showWaitAgain{wait, waitWasShown};
            if (platform)
                return dialogNSAlert(message, dialogType, okCaption, cancelCaption, autoConfirm);
            const std::int64_t answer =
                show(form, message, dialogType, okCaption, cancelCaption, autoConfirm);
            if (!form) owned.release();  // deleted with its window
            return answer;
        },
        std::int64_t{0});
}

bool bigtext::platformFormFor(double systemVersion, bool darkAppearance) {
    return systemVersion >= 11 || (systemVersion >= 10.14 && darkAppearance);
}

// The appearance the windows are drawn in: dark when the palette's window colour is.
bool bigtext::platformForm() {
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return platformFormFor(encodedecode::macOSVersion(), dark);
}

bool bigtext::nobodyMayAnswer() {
    return encodedecode::startingup() || encodedecode::unattendedQuit();
}

void bigtext::keepUnreadNotice(const QString& message, int seconds) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
        QStringLiteral("A notice closed by itself after %1 seconds: ").arg(seconds) +
        boundedlines::bounded(message));
}

bigtext::QuestionShown::QuestionShown(bigtext& alert, QDialog* question) : alert_(alert) {
    alert_.question_ = question;
    alert_.withdrawn_ = false;
}

bigtext::QuestionShown::~QuestionShown() { alert_.question_ = nullptr; }

void bigtext::withdrawQuestion() {
    if (!question_) return;
    withdrawn_ = true;
    if (auto* form = qobject_cast<bigtextForm*>(question_.data()))
        form->finish(1);
    else
        question_->reject();
}

bool bigtext::answerOkOnly() {
    if (encodedecode::startingup() || okOnlyForm_ == nullptr || !okOnlyForm_->isVisible())
        return false;
    okOnlyForm_->finish(2);
    return true;
}

std::int64_t bigtext::show(QPointer<bigtextForm> form, const QString& message, int dialogType,
                           const QString& okCaption, const QString& cancelCaption,
                           bool autoConfirm) {
    form->bOK->show();
    switch (dialogType) {
        case 0:
            form->bCancel->show();
            break;
        case 2:
            form->bCancel->setCaption(TR::TRRemove());
            form->bCancel->show();
            form->escapeKeyIsSameAsOK = true;  // Escape keeps the record
            form->bFind->show();
            form->bScan->show();
            break;
        case 3:
            form->bOK->setCaption(TR::TRRemove());
            form->bCancel->show();
            form->trashfile->show();
            form->dellabel->show();
            break;
        default:
            break;
    }
    if (!okCaption.isEmpty()) form->bOK->setCaption(okCaption);
    if (!cancelCaption.isEmpty()) form->bCancel->setCaption(cancelCaption);
    form->Label1->setText(shown(message));
    noticefit::fitText(*form, *form->Label1);
    form->trashfile->setChecked(trashfile_);
    form->findAction = [this, form] { return form && findFile(form); };
    const int noticeFor = noticefit::shownSeconds(message, noticeSeconds, readingPace);
    if (autoConfirm) {
        // Only the quit question confirms itself unseen, with its countdown on screen; any other
        // question asked with autoConfirm closes after the same time with the refusing answer.
        const bool quitQuestion = okCaption == TR::TRQuit();
        form->startAutoConfirm(autoConfirmSeconds, quitQuestion ? 2 : 1, quitQuestion);
    } else if (nobodyMayAnswer()) {
        // Nobody may be there to answer: the safe answer once the start-up's time is up.
        form->startAutoConfirm(startupSeconds, dialogType == 2 ? 2 : 1, false);
    } else if (dialogType == 1) {
        // A station runs with nobody at the screen: a notice never holds it for good.
        form->startAutoConfirm(noticeFor, 2, false);
    }
    struct OkOnlyShown {
        QPointer<bigtextForm>& shown;
        OkOnlyShown(QPointer<bigtextForm>& s, bigtextForm* form) : shown(s) { shown = form; }
        ~OkOnlyShown() { shown = nullptr; }
    } okOnly{okOnlyForm_, dialogType == 1 ? form.data() : nullptr};
    const QuestionShown question(*this, dialogType == 0 ? form.data() : nullptr);
    // It holds the whole program: never beneath the preferences kept above the others.
    dialogstacking::aboveEveryWindow(form);
    noticeOnScreen(dialogType, message, [form] {
        if (form) form->finish(2);
    });
    form->exec();
    noticeOnScreen(dialogType, QString(), {});
    // Gone with its window unanswered: nobody chose, so the question takes its safe answer.
    if (!form) {
        goneUnanswered_ = true;
        return 1;
    }
    if (withdrawn_) return 1;
    trashfile_ = form->trashfile->isChecked();
    if (dialogType == 1 && form->answeredByItself) keepUnreadNotice(message, noticeFor);
    return form->myReturnValue;
}

bigtextForm* bigtext::showStartupNotice(const QString& message, const QString& okCaption,
                                        int seconds) {
    return catchAll("bigtext.startupNotice", [&]() -> bigtextForm* {
        // A window of its own (the splash window it would lie over goes at the hand-over),
        // above the main window it belongs to, gone once answered or once its time is up.
        auto* form = new bigtextForm(nullptr);
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(form, &QDialog::finished, form, &QObject::deleteLater);
        form->setModal(false);
        form->bOK->show();
        if (!okCaption.isEmpty()) form->bOK->setCaption(okCaption);
        form->Label1->setText(shown(message));
        noticefit::fitText(*form, *form->Label1);
        form->startAutoConfirm(noticefit::shownSeconds(message, seconds, readingPace), 2, false);
        dialogstacking::showNotice(form);
        std::erase_if(noticesWithoutWaiting_, [](const auto& notice) { return !notice.first; });
        noticesWithoutWaiting_.emplace_back(form, message);
        return form;
    });
}

bool bigtext::findFile(QWidget* parent) {
    findfile = QFileInfo();
    const QString picked = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Please Open \u201c") + missingfile + QStringLiteral("\u201d"));
    if (picked.isEmpty()) return false;  // nothing picked: the prompt stays
    findfile = QFileInfo(picked);
    return true;
}

void bigtext::showWaitingNoticesLater() {
    QTimer::singleShot(0, qApp, [this] {
        catchAll("bigtext.waitingNotices", [&] {
            if (showing_ || waiting_.empty()) return;  // the next alert's end shows them
            const QString message = waiting_.front();
            waiting_.pop_front();
            dialog(message);
        });
    });
}
