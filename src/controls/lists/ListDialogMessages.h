#pragma once
// The questions and alerts of the list dialogs, shown as sheets on the dialog. The Qt form
// is the program's; tests put their own in its place.
#include <QString>

class QWidget;

namespace savedlists {

class ListDialogMessages {
  public:
    virtual ~ListDialogMessages() = default;
    virtual void note(QWidget* over, const QString& message) = 0;
    virtual void stop(QWidget* over, const QString& message) = 0;
    // The replace question for an existing file; true for Replace.
    virtual bool askReplace(QWidget* over, const QString& displayName) = 0;
    // The delete question; true for Delete (Cancel is the default button).
    virtual bool askDelete(QWidget* over, const QString& message) = 0;

    // The messages in use: the Qt ones unless a test set others (null restores them).
    static ListDialogMessages& current();
    static void setForTesting(ListDialogMessages* messages);
};

}  // namespace savedlists
