#include "tools/OKDialogSheet.h"

#include <QMessageBox>

#include "core/TR.h"

void OKDialogSheet(QWidget* window, const QString& message) {
    QMessageBox box(window);
    box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box.setText(message);
    box.addButton(TR::TROK(), QMessageBox::AcceptRole);
    box.exec();
}
