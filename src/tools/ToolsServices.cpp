#include "tools/ToolsServices.h"

#include <QFileDialog>

#include "tools/OKDialogSheet.h"
#include "tools/WindowEffects.h"
#include "tools/wait1.h"

void ToolsServices::showme(bool withCancel) { wait1::instance().showme(withCancel); }

void ToolsServices::hideme() { wait1::instance().hideme(); }

bool ToolsServices::waitShown() { return wait1::instance().shown(); }

void ToolsServices::updateProgressTask(const QString& task) {
    wait1::instance().updateProgressTask(task);
}

void ToolsServices::updateProgress(const QString& message) {
    wait1::instance().updateProgress(message);
}

void ToolsServices::fadeMe(QWidget* window, bool hide, double duration) {
    encodedecode::fadeMe(window, hide, duration);
}

void ToolsServices::OKDialogSheet(QWidget* window, const QString& message) {
    ::OKDialogSheet(window, message);
}

QString ToolsServices::selectFolder(QWidget* parent, const QString& actionButton,
                                    const QString& title, const QString& prompt, const QString&) {
    // Every item may be picked ("special/any"); the dialog answers with a folder.
    QFileDialog dialog(parent, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    dialog.setLabelText(QFileDialog::Accept, actionButton);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
