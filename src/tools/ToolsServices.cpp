/*
 * Forwards each dialog service call to the code that does the work: the single wait window, the
 * message sheets, the folder chooser and the fades. It holds no state of its own.
 */
#include "tools/ToolsServices.h"

#include "tools/FolderChooser.h"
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

// The leading :: in the body is needed: inside the class the bare name finds this method, not the
// free function. The same goes for cautionSheet.
void ToolsServices::OKDialogSheet(QWidget* window, const QString& message) {
    ::OKDialogSheet(window, message);
}

bool ToolsServices::cautionSheet(QWidget* window, const QString& message, bool withCancel) {
    return ::cautionSheet(window, message, withCancel);
}

// The unnamed last parameter, the filter, is ignored.
QString ToolsServices::selectFolder(QWidget* parent, const QString& actionButton,
                                    const QString& title, const QString& prompt, const QString&) {
    // Every item may be picked ("special/any"); the dialog answers with a folder.
    return folderchooser::chooseFolder(parent, actionButton, title, prompt);
}
