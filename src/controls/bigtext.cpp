#include "controls/bigtext.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "core/CatchAll.h"
#include "core/TR.h"

namespace {

// The alert texts use carriage returns as line ends.
QString shown(const QString& message) {
    QString text = message;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// An alert asked to confirm itself answers with its confirm button once the seconds have run
// out, so that no alert stops an unattended station. A "Quit" question shows the countdown.
void armAutoConfirm(QMessageBox& box, QAbstractButton* confirm, const QString& confirmText) {
    auto* countdown = new QTimer(&box);
    auto left = std::make_shared<int>(bigtext::kAutoConfirmSeconds);
    const bool quitting = confirmText.compare(TR::TRQuit(), Qt::CaseInsensitive) == 0;
    auto showLeft = [&box, left, quitting] {
        if (quitting)
            box.setInformativeText(QStringLiteral("Will quit in ") + QString::number(*left) +
                                   QStringLiteral(" seconds."));
    };
    showLeft();
    QObject::connect(countdown, &QTimer::timeout, &box, [confirm, left, showLeft] {
        catchAll("bigtext.autoConfirm.Action", [&] {
            if (--*left > 0) {
                showLeft();
                return;
            }
            confirm->click();
        });
    });
    countdown->start(1000);
}

}  // namespace

bigtext& bigtext::instance() {
    static bigtext* alert = new bigtext;  // lives for the run
    return *alert;
}

void bigtext::dialog(const QString& message) { dialog(message, 1, QString(), QString(), false); }

std::int64_t bigtext::dialog(const QString& message, int dialogType, const QString& caption1,
                             const QString& caption2, bool autoConfirm) {
    if (showing_) return 0;
    showing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{showing_};

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Kelvara"));
    box.setTextFormat(Qt::PlainText);
    box.setText(shown(message));
    box.setIcon(QMessageBox::Warning);
    const QString confirmText = caption1.isEmpty() ? TR::TROK() : caption1;
    if (dialogType == 0) {
        // A question: confirm answers 2, cancel 1.
        QPushButton* confirm = box.addButton(confirmText, QMessageBox::AcceptRole);
        QPushButton* cancel =
            box.addButton(caption2.isEmpty() ? TR::TRCancel() : caption2, QMessageBox::RejectRole);
        box.setDefaultButton(confirm);
        box.setEscapeButton(cancel);
        if (autoConfirm) armAutoConfirm(box, confirm, confirmText);
        box.exec();
        return box.clickedButton() == confirm ? 2 : 1;
    }
    if (dialogType != 2) {
        QPushButton* ok = box.addButton(confirmText, QMessageBox::AcceptRole);
        if (autoConfirm) armAutoConfirm(box, ok, confirmText);
        box.exec();
        return 1;
    }

    QPushButton* ok =
        box.addButton(caption1.isEmpty() ? TR::TROK() : caption1, QMessageBox::AcceptRole);
    QPushButton* remove =
        box.addButton(caption2.isEmpty() ? TR::TRRemove() : caption2, QMessageBox::DestructiveRole);
    QPushButton* find = box.addButton(TR::TRFind(), QMessageBox::ActionRole);
    QPushButton* scan = box.addButton(TR::TRScanForAllMissingFiles(), QMessageBox::ActionRole);
    if (autoConfirm) armAutoConfirm(box, ok, confirmText);
    for (;;) {
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        if (clicked == ok) return 2;
        if (clicked == remove) return 1;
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
        return 2;  // closed by the window manager: as OK
    }
}
