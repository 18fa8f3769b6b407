/*
 * Puts the list dialogs' notes, errors and questions on screen as window-modal message boxes over
 * the widget they concern. Callers reach them through current(), which hands out the Qt boxes
 * unless a replacement has been installed. Each call blocks in exec() until the box closes, so a
 * question's answer is simply its return value.
 */
#include "controls/lists/ListDialogMessages.h"

#include <QMessageBox>
#include <QPushButton>

#include "controls/lists/ListDialogsHost.h"
#include "core/TR.h"

namespace savedlists {

namespace {

// Keeps the program's second-modal flag set while a sheet is up.
class SecondaryModal {
  public:
    SecondaryModal() { Seam<ListDialogsHost>::get().setSecondaryModalVisible(true); }
    ~SecondaryModal() { Seam<ListDialogsHost>::get().setSecondaryModalVisible(false); }
};

void okBox(QWidget* over, QMessageBox::Icon icon, const QString& message) {
    // Declared before the box so that it is destroyed after it: the flag stays set for the box's
    // whole life and clears on every way out.
    SecondaryModal modal;
    QMessageBox box(icon, QString(), message, QMessageBox::Ok, over);
    box.button(QMessageBox::Ok)->setText(TR::TROK());
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

class QtMessages final : public ListDialogMessages {
  public:
    void note(QWidget* over, const QString& message) override {
        okBox(over, QMessageBox::Information, message);
    }
    void stop(QWidget* over, const QString& message) override {
        okBox(over, QMessageBox::Critical, message);
    }
    bool askReplace(QWidget* over, const QString& displayName) override {
        SecondaryModal modal;
        QMessageBox box(QMessageBox::Question, QString(),
                        u'"' + displayName + QStringLiteral("\" ") +
                            TR::TRalreadyExists_DoYouWantToReplaceIt_(),
                        QMessageBox::Cancel, over);
        box.setInformativeText(TR::TRAPlaylistWithTheSameNameAlreadyExistsInThePlaylistsFolder_());
        QPushButton* replace = box.addButton(TR::TRReplace(), QMessageBox::AcceptRole);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        // True for the Replace button alone; Cancel or Escape gives false. The box owns the
        // button, so the comparison has to come before the box goes out of scope.
        return box.clickedButton() == replace;
    }
    bool askDelete(QWidget* over, const QString& message) override {
        QMessageBox box(QMessageBox::Question, QString(), message, QMessageBox::NoButton, over);
        box.setInformativeText(TR::TRThisCanNotBeUndone_());
        QPushButton* remove = box.addButton(TR::TRDelete(), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(TR::TRCancel(), QMessageBox::RejectRole);
        // Return on a freshly opened box cancels, so deleting takes a deliberate choice.
        box.setDefaultButton(cancel);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        return box.clickedButton() == remove;
    }
};

ListDialogMessages* installed = nullptr;

}  // namespace

ListDialogMessages& ListDialogMessages::current() {
    static QtMessages qt;
    return installed ? *installed : qt;
}

// The pointer is borrowed, so the object must outlive its use here; nullptr brings the Qt boxes
// back.
void ListDialogMessages::setForTesting(ListDialogMessages* messages) { installed = messages; }

}  // namespace savedlists
