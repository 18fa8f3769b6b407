/*
 * Puts the preferences pages' questions to the operator and returns the answers as strings. No
 * state is kept between calls, so they may come in any order. Picking a saved list and choosing
 * categories are handed on to the list dialogs and the category window. Cancelling a Qt file or
 * folder dialog, or the menu, gives an empty string, while ask always gives one of its two
 * captions.
 */
#include "preferences/PreferencesDialogs.h"

#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "controls/MenuChoice.h"
#include "controls/lists/listsSave.h"
#include "controls/lists/listsSelect.h"
#include "library/seams/CategoryEditorUi.h"
#include "platform/Seam.h"

QString DesktopPreferencesDialogs::openFile(QWidget* parent, const QString& title,
                                            const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder);
}

QString DesktopPreferencesDialogs::saveFile(QWidget* parent, const SaveRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog accepts the name of an existing file without asking, so the path returned may
    // already be in use and the caller has to settle overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.saveCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.saveCaption);
    if (!request.cancelCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Reject, request.cancelCaption);
    dialog.selectFile(request.name);
    dialog.setWindowModality(Qt::WindowModal);
    // An accepted dialog with no file counts as a cancel, since constFirst needs a non-empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString DesktopPreferencesDialogs::chooseList(QWidget* parent, const QString& kind,
                                              const QString& okCaption) {
    return savedlists::listsSelect::dialog(parent, kind, okCaption);
}

QString DesktopPreferencesDialogs::saveListAs(QWidget* parent, const QString& kind,
                                              const QString& suggested, const QString& ownFile) {
    return savedlists::listsSave::dialog(parent, kind, suggested, ownFile);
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

QString DesktopPreferencesDialogs::ask(QWidget* parent, const QString& message,
                                       const QString& explanation, const QString& defaultButton,
                                       const QString& otherButton) {
    QMessageBox box(QMessageBox::Question, QString(), message, QMessageBox::NoButton, parent);
    box.setInformativeText(explanation);
    box.setWindowModality(Qt::WindowModal);
    QPushButton* first = box.addButton(defaultButton, QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(otherButton, QMessageBox::RejectRole);
    box.setDefaultButton(first);
    // Escape, or closing the box, counts as the default button. With the captions "Keep" and
    // "Replace", only choosing Replace returns "Replace"; every other way out returns "Keep".
    box.setEscapeButton(first);
    box.exec();
    return box.clickedButton() == second ? otherButton : defaultButton;
}

QString DesktopPreferencesDialogs::popupMenu(QWidget* parent, const QStringList& items) {
    QMenu menu(parent);
    for (const QString& item : items) menu.addAction(item);
    const QAction* chosen = menuchoice::exec(menu, QCursor::pos());
    // The menu owns its actions, so the text is taken before the menu goes. Two items with the
    // same text can't be told apart by the result.
    return chosen ? chosen->text() : QString();
}
