#pragma once
// The administration gate and its login window `Enterpass`. The gate answers at once while
// administration mode is on; otherwise it shows the login window modally (its nested event
// loop keeps the program's timers, playback among them, running) and answers whether the
// mode is on once the window has closed. OK with the right password (or when none is set)
// turns the mode on; a wrong one turns it off, shows "Wrong Password!" and keeps the window
// open, its OK and field disabled until the throttle's wait has passed. Cancel, Escape,
// Command-period and File > Close Window close it and change nothing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class AdminPasswordCheck;

class Enterpass final : public QDialog {
    Q_OBJECT

  public:
    // The gate `Enterpass.isAdminModeElseShowLogin`.
    static bool isAdminModeElseShowLogin();

    Enterpass(QWidget* parent, AdminPasswordCheck& check);

    // Resets the field: empty and masked, or the "no password is set" state that takes no
    // typing.
    void prepare(bool passwordSet);

    QLineEdit* password() const { return password_; }
    QPushButton* okButton() const { return Button1_; }
    QPushButton* changePasswordButton() const { return changepassbutton_; }

  private:
    void Button1_Action();
    void changepassbutton_Action();
    void waitBeforeNextTry(qint64 ms);
    void endWait();

    AdminPasswordCheck& check_;
    QLineEdit* password_ = nullptr;
    QPushButton* Button1_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* changepassbutton_ = nullptr;
    QTimer* wait_ = nullptr;
};
