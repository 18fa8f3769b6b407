#include "controls/bigtext.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "platform/Seam.h"

namespace {

// The alert texts use carriage returns as line ends.
QString shown(const QString& message) {
    QString text = message;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool validType(int dialogType) { return dialogType >= 0 && dialogType <= 3; }

QString orDefault(const QString& caption, const QString& fallback) {
    return caption.isEmpty() ? fallback : caption;
}

}  // namespace

bigtext& bigtext::instance() {
    static bigtext* alert = new bigtext;  // lives for the run
    return *alert;
}

void bigtext::dialog(const QString& message) { dialog(message, 1, QString(), QString(), false); }

std::int64_t bigtext::dialog(const QString& message, int dialogType, const QString& okCaption,
                             const QString& cancelCaption, bool autoConfirm) {
    if (!validType(dialogType)) {
        // Answering anything but a refusal could confirm what the caller never showed.
        encodedecode::ReportError(
            QStringLiteral("Invalid Dialog Type: ") + QString::number(dialogType), nullptr);
        return 0;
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
            if (!alert.waiting_.empty()) alert.showWaitingNoticesLater();
        }
    } done{*this};

    return catchAll(
        "bigtext.dialog",
        [&]() -> std::int64_t {
            QMessageBox box(QApplication::activeWindow());
            box.setWindowTitle(QStringLiteral("Kelvara"));
            box.setTextFormat(Qt::PlainText);
            box.setText(shown(message));
            box.setIcon(dialogType == 1 ? QMessageBox::Information : QMessageBox::Warning);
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
            return show(box, dialogType, okCaption, cancelCaption, autoConfirm);
        },
        std::int64_t{0});
}

std::int64_t bigtext::show(QMessageBox& box, int dialogType, const QString& okCaption,
                           const QString& cancelCaption, bool autoConfirm) {
    const QString okText = orDefault(okCaption, dialogType == 3 ? TR::TRRemove() : TR::TROK());
    QPushButton* ok = box.addButton(okText, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* find = nullptr;
    QPushButton* scan = nullptr;
    QCheckBox* trash = nullptr;
    switch (dialogType) {
        case 0:
        case 3:
            cancel =
                box.addButton(orDefault(cancelCaption, TR::TRCancel()), QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
            break;
        case 2:
            cancel = box.addButton(orDefault(cancelCaption, TR::TRRemove()),
                                   QMessageBox::DestructiveRole);
            find = box.addButton(TR::TRFind(), QMessageBox::ActionRole);
            scan = box.addButton(TR::TRScanForAllMissingFiles(), QMessageBox::ActionRole);
            box.setEscapeButton(ok);  // Escape keeps the record
            break;
        default:
            break;
    }
    if (dialogType == 3) {
        trash = new QCheckBox(TR::TRTrashFile_DeletesOriginalCopy_(), &box);
        trash->setChecked(trashfile_);
        box.setCheckBox(trash);
    }
    box.setDefaultButton(ok);
    timedOutAnswer_ = 0;
    if (autoConfirm) armAutoConfirm(box, okCaption);

    for (;;) {
        box.exec();
        if (trash != nullptr) trashfile_ = trash->isChecked();
        QAbstractButton* clicked = box.clickedButton();
        if (timedOutAnswer_ != 0 && clicked == nullptr) return timedOutAnswer_;
        if (clicked == ok) return 2;
        if (clicked == scan) return 3;
        if (clicked == find) {
            findfile = QFileInfo();
            const QString picked =
                QFileDialog::getOpenFileName(&box, QStringLiteral("Please Open \u201c") +
                                                       missingfile + QStringLiteral("\u201d"));
            if (picked.isEmpty()) continue;  // nothing picked: the prompt stays
            findfile = QFileInfo(picked);
            return 5;
        }
        if (clicked != nullptr && clicked == cancel) return 1;
        // Closed by the window manager: the answer of Escape.
        return dialogType == 2 ? 2 : 1;
    }
}

void bigtext::armAutoConfirm(QMessageBox& box, const QString& okCaption) {
    const bool quitQuestion = okCaption == TR::TRQuit();
    auto* countdown = new QTimer(&box);
    auto left = std::make_shared<int>(autoConfirmSeconds);
    auto showLeft = [&box, left, quitQuestion] {
        if (quitQuestion) {
            box.setInformativeText(QStringLiteral("Will quit in ") + QString::number(*left) +
                                   QStringLiteral(" seconds."));
        }
    };
    showLeft();
    QObject::connect(countdown, &QTimer::timeout, &box,
                     [this, &box, countdown, left, quitQuestion, showLeft] {
                         catchAll("bigtext.AutoConfirmTimer.Action", [&] {
                             if (--*left > 0) {
                                 showLeft();
                                 return;
                             }
                             countdown->stop();
                             timedOutAnswer_ = quitQuestion ? 2 : 1;
                             box.done(0);
                         });
                     });
    countdown->start(1000);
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
