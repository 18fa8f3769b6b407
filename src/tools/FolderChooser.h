#pragma once
// The folder chooser: a modal file dialog that answers with a folder, its action button
// captioned as the caller asks ("Import", "Select"). Main thread.
#include <QString>

class QWidget;

namespace folderchooser {

// The chosen folder's path, or the empty text on cancel. Window-modal on `parent` when one is
// given, else application-modal; it opens in `startFolder`, or where the dialog chooses when
// that is empty. Every item may be picked; the answer is a folder.
QString chooseFolder(QWidget* parent, const QString& actionButton, const QString& title,
                     const QString& prompt, const QString& startFolder = QString());

}  // namespace folderchooser
