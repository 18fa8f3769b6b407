#include "mainwindow/playlist/PlaylistOperator.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/Seam.h"

bool PlaylistOperator::confirm(const QString& message, const QString& okCaption) {
    return Seam<encodedecode::AlertService>::get().dialog(message, 0, okCaption, QString(),
                                                          false) == 2;
}

bool PlaylistOperator::confirmRemoval(const QString& message, bool& trash) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kelvara"), message);
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(TR::TRRemove(), QMessageBox::AcceptRole);
    box.addButton(TR::TRCancel(), QMessageBox::RejectRole);
    box.setDefaultButton(remove);
    auto* check = new QCheckBox(TR::TRTrashFile_DeletesOriginalCopy_());
    check->setChecked(trash);
    box.setCheckBox(check);
    box.exec();
    trash = check->isChecked();
    return box.clickedButton() == remove;
}

bool PlaylistOperator::optionKey() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}
