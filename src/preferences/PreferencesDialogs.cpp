#include "preferences/PreferencesDialogs.h"

#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "controls/lists/listsSave.h"
#include "controls/lists/listsSelect.h"
#include "library/seams/CategoryEditorUi.h"
#include "platform/Seam.h"

QString DesktopPreferencesDialogs::openFile(QWidget* parent, const QString& title,
                                            const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder);
}

QString DesktopPreferencesDialogs::saveFile(QWidget* parent, const QString& title,
                                            const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, title, proposed);
}

QString DesktopPreferencesDialogs::chooseList(QWidget* parent, const QString& kind,
                                              const QString& okCaption) {
    return savedlists::listsSelect::dialog(parent, kind, okCaption);
}

QString DesktopPreferencesDialogs::saveListAs(QWidget* parent, const QString& kind,
                                              const QString& suggested) {
    return savedlists::listsSave::dialog(parent, kind, suggested);
}

QString DesktopPreferencesDialogs::chooseFolder(QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
}

QString DesktopPreferencesDialogs::chooseCategories(QWidget*, const QString& mode,
                                                    const QString& current) {
    return Seam<CategoryEditorUi>::get().catdialog(mode, 0, current);
}

void DesktopPreferencesDialogs::caution(QWidget* parent, const QString& title,
                                        const QString& message, const QString& explanation) {
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box.setInformativeText(explanation);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

QString DesktopPreferencesDialogs::popupMenu(QWidget* parent, const QStringList& items) {
    QMenu menu(parent);
    for (const QString& item : items) menu.addAction(item);
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->text() : QString();
}
