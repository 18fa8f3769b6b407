/*
 * Sets up a file dialog in directory mode, blocks until it is answered and returns the first
 * selected path, or an empty text on cancel.
 */
#include "tools/FolderChooser.h"

#include <QFileDialog>

namespace folderchooser {

QString chooseFolder(QWidget* parent, const QString& actionButton, const QString& title,
                     const QString& prompt, const QString& startFolder) {
    QFileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    dialog.setLabelText(QFileDialog::Accept, actionButton);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    // Window modality blocks only the parent's windows, so without a parent the whole application
    // is blocked instead.
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace folderchooser
