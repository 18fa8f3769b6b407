#include "controls/bigtextNative.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "controls/CancelKeys.h"
#include "controls/DialogStacking.h"
#include "controls/NoticeFit.h"
#include "controls/ZuListServices.h"
#include "controls/bigtext.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "platform/text/DeliveredKeyText.h"

namespace bigtextNative {

AlertText splitMessage(const QString& message, const QString& okCaption, bool timesOut,
                       int seconds) {
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    AlertText parts;
    const qsizetype blank = text.indexOf(QStringLiteral("\n\n"));
    if (blank < 0) {
        parts.headline = text.trimmed();
    } else {
        parts.headline = text.left(blank);
        QString rest = text.mid(blank + 2);
        if (parts.headline.trimmed().isEmpty()) {
            // A message that starts with a blank line: its next paragraph is the headline.
            rest = rest.trimmed();
            const qsizetype next = rest.indexOf(QStringLiteral("\n\n"));
            parts.headline = next < 0 ? rest : rest.left(next);
            rest = next < 0 ? QString() : rest.mid(next + 2);
        }
        parts.headline = parts.headline.trimmed();
        parts.details = rest.trimmed();
    }
    if (timesOut && okCaption.compare(TR::TRQuit(), Qt::CaseInsensitive) == 0)
        parts.details = QStringLiteral("Kelvara will quit in %1 seconds.").arg(seconds);
    return parts;
}

}  // namespace bigtextNative

namespace {

// The keys of the platform form, on the box and on its buttons (which have the focus):
// Escape and Control-period press the box's escape button when it has one, and nothing
// otherwise; a key typed while the grave accent is held plays the sound-effect pad bound to
// it and the alert stays up, as in the own form.
class AlertKeys : public QObject {
  public:
    explicit AlertKeys(QMessageBox* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        for (QWidget* child : box->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool grave = key->key() == Qt::Key_QuoteLeft && !key->isAutoRepeat();
        if (event->type() == QEvent::KeyRelease) {
            if (grave) graveHeld_ = false;
            return false;
        }
        if (grave) {
            graveHeld_ = true;
            return true;
        }
        if (graveHeld_) {
            const QString typed = keytext::delivered(*key);
            if (!typed.isEmpty()) Seam<ZuListHost>::get().playHotKey(typed);
            return true;
        }
        if (!cancelkeys::cancels(*key)) return false;
        if (QAbstractButton* escape = box_->escapeButton()) escape->click();
        return true;
    }

  private:
    QMessageBox* box_;
    bool graveHeld_ = false;
};

constexpr int kTimedOut = -1001;

}  // namespace

std::int64_t bigtext::dialogNSAlert(const QString& message, int dialogType,
                                    const QString& okCaption, const QString& cancelCaption,
                                    bool autoConfirm) {
    const QString ok = okCaption.isEmpty() ? TR::TROK() : okCaption;
    const QString cancel = cancelCaption.isEmpty() ? TR::TRCancel() : cancelCaption;
    QStringList titles;
    switch (dialogType) {
        case 0:
            titles = {ok, cancel};
            break;
        case 1:
            titles = {ok};
            break;
        case 2:
            titles = {ok, TR::TRRemove(), TR::TRFind(), TR::TRScanForAllMissingFiles()};
            break;
        case 3:
            titles = {TR::TRRemove(), cancel};
            break;
        default:
            return 0;  // refused by the dispatcher
    }

    // On the heap and watched: the window in front, its parent, may be deleted while the box
    // waits (a closing window's deferred delete runs in the box's own event loop), and takes
    // the box with it; the answer given by then stands.
    QPointer<QMessageBox> box = new QMessageBox(parentWindow());
    box->setWindowTitle(QStringLiteral("Kelvara"));
    box->setIcon(QMessageBox::Information);
    const bigtextNative::AlertText text =
        bigtextNative::splitMessage(message, okCaption, autoConfirm, autoConfirmSeconds);
    if (!text.headline.isEmpty()) box->setText(text.headline);
    if (!text.details.isEmpty()) box->setInformativeText(text.details);
    QList<QPushButton*> buttons;
    for (const QString& title : titles) buttons << box->addButton(title, QMessageBox::AcceptRole);
    box->setDefaultButton(buttons.front());
    // The second button answers Escape, except in the missing-file prompt.
    if (buttons.size() >= 2 && dialogType != 2) box->setEscapeButton(buttons[1]);
    if (dialogType == 3) {
        auto* trash = new QCheckBox(TR::TRTrashFile_DeletesOriginalCopy_(), box);
        trash->setChecked(trashfile_);
        box->setCheckBox(trash);
    }
    new AlertKeys(box);
    noticefit::fitWhenShown(*box);

    int code = kTimedOut;
    QObject::connect(box, &QMessageBox::buttonClicked, box, [&](QAbstractButton* pressed) {
        code = 1000 + static_cast<int>(buttons.indexOf(static_cast<QPushButton*>(pressed)));
    });
    // Nobody may be there while the program starts up: the question then takes its safe
    // answer once the start-up's time is up, as in the own form.
    const bool unattended = !autoConfirm && nobodyMayAnswer();
    const bool notice = dialogType == 1 && !autoConfirm && !unattended;
    const int noticeFor = noticefit::shownSeconds(message, noticeSeconds, readingPace);
    QTimer timeOut;
    bool timedOut = false;
    if (autoConfirm || unattended || notice) {
        timeOut.setSingleShot(true);
        QObject::connect(&timeOut, &QTimer::timeout, box, [box, &timedOut] {
            catchAll("bigtext.dialogNSAlert.timeOut", [&] {
                timedOut = true;
                if (box) box->done(kTimedOut);
            });
        });
        timeOut.start((unattended ? startupSeconds
                       : notice   ? noticeFor
                                  : autoConfirmSeconds) *
                      1000);
    }
    const QuestionShown question(*this, dialogType == 0 ? box.data() : nullptr);
    // It holds the whole program: never beneath the preferences kept above the others.
    dialogstacking::aboveEveryWindow(box);
    noticeOnScreen(dialogType, message, [box, &code] {
        code = 1000;  // as its OK
        if (box) box->done(0);
    });
    box->exec();
    noticeOnScreen(dialogType, QString(), {});
    if (box && dialogType == 3) trashfile_ = box->checkBox()->isChecked();
    const bool vanished = !box;
    if (withdrawn_) {
        std::unique_ptr<QMessageBox> withdrawnBox(box.data());
        return 1;
    }
    // Closed by the window manager: the answer of its Escape button, as the box takes it; only
    // its own time-out counts as nobody answering.
    if (box && code == kTimedOut && !timedOut && box->clickedButton())
        code = 1000 + int(buttons.indexOf(static_cast<QPushButton*>(box->clickedButton())));
    std::unique_ptr<QMessageBox> owned(box.data());
    if (vanished && code == kTimedOut && !timedOut) {
        // Gone unanswered with its window: nobody chose, so the question takes its safe
        // answer, and a notice is shown again.
        goneUnanswered_ = true;
        return 1;
    }

    switch (code) {
        case 1000:
            return 2;
        case 1001:
            return 1;
        case 1002:
            return findFile(owned.get()) ? 5 : 2;
        case 1003:
            return 3;
        case kTimedOut:
            if (notice) {
                keepUnreadNotice(message, noticeFor);
                return 2;
            }
            if (unattended) return dialogType == 2 ? 2 : 1;
            return okCaption.compare(TR::TRQuit(), Qt::CaseInsensitive) == 0 ? 2 : 1;
        default:
            return 1;
    }
}
