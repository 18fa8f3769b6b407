#include "controls/bigtext.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/TR.h"

namespace {

// The alert texts use carriage returns as line ends.
QString shown(const QString& message) {
    QString text = message;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

bigtext& bigtext::instance() {
    static bigtext* alert = new bigtext;  // lives for the run
    return *alert;
}

void bigtext::dialog(const QString& message) { dialog(message, 1, QString(), QString(), false); }

std::int64_t bigtext::dialog(const QString& message, int dialogType, const QString& caption1,
                             const QString& caption2, bool) {
    if (showing_) return 0;
    showing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{showing_};

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Kelvara"));
    box.setText(shown(message));
    box.setIcon(QMessageBox::Warning);
    if (dialogType != 2) {
        box.addButton(caption1.isEmpty() ? TR::TROK() : caption1, QMessageBox::AcceptRole);
        box.exec();
        return 1;
    }

    QPushButton* ok =
        box.addButton(caption1.isEmpty() ? TR::TROK() : caption1, QMessageBox::AcceptRole);
    QPushButton* remove =
        box.addButton(caption2.isEmpty() ? TR::TRRemove() : caption2, QMessageBox::DestructiveRole);
    QPushButton* find = box.addButton(TR::TRFind(), QMessageBox::ActionRole);
    QPushButton* scan = box.addButton(TR::TRScanForAllMissingFiles(), QMessageBox::ActionRole);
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
