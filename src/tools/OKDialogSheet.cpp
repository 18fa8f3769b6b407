#include "tools/OKDialogSheet.h"

#include <QMessageBox>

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
