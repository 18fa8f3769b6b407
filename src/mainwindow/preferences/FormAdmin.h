#pragma once
// The main window's side of administration mode: `form1.adminmode` with its signs (the File >
// Administration Mode check mark, the segue-and-set button) and `form1.pw` as the login and
// the password change reach them; File > Administration Mode (on: off at once; off: the
// login); and the mode at the opening from password protection (setting 3012): off when it
// reads as 1, so that the protected operations ask for the password, otherwise on with the
// menu item hidden. Made once as a child of the window by `attach`; installed while it lives.
#include <QObject>

#include "platform/Seam.h"
#include "preferences/admin/AdminModeHost.h"

class form1;

class FormAdmin final : public QObject, public AdminModeHost {
    Q_OBJECT

  public:
    static FormAdmin& attach(form1& window);

    bool adminMode() override;
    void setAdminMode(bool on) override;
    QString storedPassword() override;
    void setStoredPassword(const QString& hash) override;

    // File > Administration Mode.
    bool FileAdminMode_Action();

  private:
    explicit FormAdmin(form1& window);
    void applyProtection();
    // The mode and its signs, without the buttons' refresh.
    void showMode(bool on);

    form1& w_;
    ScopedSeam<AdminModeHost> host_{this};
};
