/*
 * Builds a message box on the stack, shows it and holds the caller in exec()'s own event loop
 * until it is dismissed. Both functions run inside catchAll and take the text as plain text, so
 * markup in a message appears literally.
 */
#include "tools/OKDialogSheet.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/TR.h"

void OKDialogSheet(QWidget* window, const QString& message) {
    catchAll("encodedecode.OKDialogSheet", [&] {
        QMessageBox box(window);
        box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        box.setIcon(QMessageBox::Information);
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        box.addButton(TR::TROK(), QMessageBox::AcceptRole);
        box.exec();
    });
}

bool cautionSheet(QWidget* window, const QString& message, bool withCancel) {
    return catchAll(
        "encodedecode.cautionSheet",
        [&] {
            QMessageBox box(window);
            box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
            box.setIcon(QMessageBox::Warning);
            box.setTextFormat(Qt::PlainText);
            box.setText(message);
            QPushButton* ok = box.addButton(TR::TROK(), QMessageBox::AcceptRole);
            box.setDefaultButton(ok);
            // Escape then presses Cancel and the answer is false. Without Cancel, Qt takes the
            // sole button as the escape button, so Escape counts as OK and gives true.
            if (withCancel) box.setEscapeButton(box.addButton(QMessageBox::Cancel));
            box.exec();
            return box.clickedButton() == ok;
        },
        false);
}
