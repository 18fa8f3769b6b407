#pragma once
// The main window's administration state as the login and the password change reach it: the
// mode (on while protected operations run without asking) with its visible signs (the File >
// Administration Mode check mark, the segue-and-set button, the buttons' refresh), and the
// stored password hash. Installed by the main window while it lives; without it the mode is
// off, no password is set and nothing is kept.
#include <QString>

#include "platform/Seam.h"

class AdminModeHost {
  public:
    virtual ~AdminModeHost() = default;
    virtual bool adminMode() = 0;
    // Sets the mode together with its visible signs.
    virtual void setAdminMode(bool on) = 0;
    // The stored hash of the administration password; empty when none is set.
    virtual QString storedPassword() = 0;
    virtual void setStoredPassword(const QString& hash) = 0;
};

class AdminModeHostDefaults final : public AdminModeHost {
  public:
    bool adminMode() override { return false; }
    void setAdminMode(bool) override {}
    QString storedPassword() override { return {}; }
    void setStoredPassword(const QString&) override {}
};
template <>
struct SeamDefault<AdminModeHost> {
    using type = AdminModeHostDefaults;
};
