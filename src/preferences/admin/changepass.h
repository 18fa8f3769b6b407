#pragma once
// The password change sheet `changepass`: the current password (not asked when none is set),
// the new one twice, OK only while the two new entries are equal and not empty. OK stores the
// new password's salted hash in the main window's copy and in setting 3367; a wrong current
// password shows "Wrong Password!" and stores nothing; the mode is never changed here.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class AdminPasswordCheck;

class changepass final : public QDialog {
    Q_OBJECT

  public:
    // Prepares the sheet and shows it modally on `parent`; returns when it has closed. From
    // the preferences window with no password set, an explanation stands in place of the
    // current-password row.
    static void Dialog(QWidget* parent, bool fromPreferences = false);

    changepass(QWidget* parent, AdminPasswordCheck& check);
    // Resets the fields for the stored password as it is now.
    void prepare(bool passwordSet, bool fromPreferences);

    QLineEdit* oldpass() const { return oldpass_; }
    QLineEdit* newpass() const { return newpass_; }
    QLineEdit* newpass2() const { return newpass2_; }
    QPushButton* change() const { return change_; }

  private:
    void newpass2_TextChange();
    void change_Action();
    void tellAndClose(const QString& message);

    AdminPasswordCheck& check_;
    QLabel* StaticText1_ = nullptr;
    QLineEdit* oldpass_ = nullptr;
    QLineEdit* newpass_ = nullptr;
    QLineEdit* newpass2_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* change_ = nullptr;
};
