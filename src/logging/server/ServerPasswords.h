#pragma once
// The passwords of the server logging (comma-separated, one per destination) live in the
// desktop's Secret Service, never in the settings. Passwords an older version left in the
// settings (scrambled in 3335, plain in 3069) are moved there once and cleared.
#include <QString>

namespace serverlog {

// The passwords; empty when none are stored or the Secret Service cannot be reached (the
// reason is reported once).
QString serverPasswords();
// Stores the passwords; false with the reason when the Secret Service refused.
bool setServerPasswords(const QString& passwords, QString* error = nullptr);

}  // namespace serverlog
