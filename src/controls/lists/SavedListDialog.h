#pragma once
// What the list save dialog and the list chooser share: the list of saved lists of the
// dialog's kind (each row's file in its data), the Delete button with its confirmation, and
// the type-ahead of the list. Main thread.
#include <QDialog>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "controls/ZuListboxBasic.h"
#include "controls/lists/SavedListFolder.h"

class QPushButton;

namespace savedlists {

class SavedListDialog : public QDialog {
  public:
    // The program-wide type-ahead of one dialog class.
    struct TypeAhead {
        QString jumpmatch;
        std::int64_t jumpmatchClear = 0;
    };

    SavedListDialog(Dialog which, QWidget* parent);

    QString folderType;
    // One column of names, indented 14, in rows of 20.
    ZuListboxBasicOf<QListWidget>* files() const { return files_; }
    QPushButton* deleteButton() const { return delete_; }

    // Lists the kind's saved files (a missing folder is said, the list left empty).
    void displayFiles();
    // The Delete button: the selected entries after the question, then the list again.
    void delete_Action();
    QStringList selectedPaths() const;
    int selectionIndex() const;
    // The file of the row listed under exactly this name; empty when none.
    QString listedFile(const QString& name) const;

  protected:
    // Selects the first row starting with what was typed within a second, else the first
    // after it, else the last row.
    void typeAhead(TypeAhead& state, QChar key);
    virtual void kindShown(const QString&) {}

    ZuListboxBasicOf<QListWidget>* files_;
    QPushButton* delete_;

  private:
    Dialog which_;
};

}  // namespace savedlists
