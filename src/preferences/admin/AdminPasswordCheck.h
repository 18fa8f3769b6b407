#pragma once
// What the login window's OK and the password change's OK decide, apart from their windows:
// whether the entry matches the stored hash (or no password is set), what the mode becomes,
// and what is stored. The password itself is never kept: only its salted hash goes into the
// main window's copy and setting 3367. A wrong entry makes the next try wait (LoginThrottle).
#include <QString>

class AdminModeHost;
class LoginThrottle;

class AdminPasswordCheck {
  public:
    enum class Answer {
        Accepted,  // login: the mode is on; change: the new hash is stored
        Refused,   // the entry does not match; the next try waits
        Wait,      // a wait from an earlier wrong entry runs; nothing was checked
        NotStored  // change only: no usable hash could be made; the old one stays
    };

    AdminPasswordCheck(AdminModeHost& host, LoginThrottle& throttle);

    // The login window's OK. Accepted: the mode goes on (a hash of the older form is
    // replaced by a new one). Refused: the mode goes off.
    Answer login(const QString& entry);
    // The change's OK: the current password (anything when none is set) and the new one.
    Answer change(const QString& current, const QString& newPassword);

  private:
    bool matches(const QString& entry, const QString& stored) const;
    bool store(const QString& password);

    AdminModeHost& host_;
    LoginThrottle& throttle_;
};
