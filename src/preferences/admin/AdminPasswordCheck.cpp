/*
 * Decides a login or a password change by comparing the entry with the host's stored hash, then
 * updates the throttle, the host and the saved setting. Both paths ask the throttle before they
 * read the hash, so a running wait ends the call with nothing changed. Only a login touches the
 * mode.
 */
#include "preferences/admin/AdminPasswordCheck.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_settings.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/admin/LoginThrottle.h"

AdminPasswordCheck::AdminPasswordCheck(AdminModeHost& host, LoginThrottle& throttle)
    : host_(host), throttle_(throttle) {}

AdminPasswordCheck::Answer AdminPasswordCheck::login(const QString& entry) {
    if (throttle_.remainingMs() > 0) return Answer::Wait;
    const QString stored = host_.storedPassword();
    if (!matches(entry, stored)) {
        throttle_.refused();
        host_.setAdminMode(false);
        return Answer::Refused;
    }
    throttle_.accepted();
    // A new hash needs the plain password, which is at hand only during this call. If none can be
    // made, the old hash stays and the login still succeeds.
    if (encodedecode::saltyHashNeedsUpgrade(stored)) store(entry);
    host_.setAdminMode(true);
    return Answer::Accepted;
}

AdminPasswordCheck::Answer AdminPasswordCheck::change(const QString& current,
                                                      const QString& newPassword) {
    if (throttle_.remainingMs() > 0) return Answer::Wait;
    const QString stored = host_.storedPassword();
    if (!matches(current, stored)) {
        throttle_.refused();
        return Answer::Refused;
    }
    // With no hash stored any entry passes, so passing here does not clear earlier wrong entries.
    if (!stored.isEmpty()) throttle_.accepted();
    // An empty new password or a failed hash would read as "no password is set" and open
    // the lock; the old password stays instead.
    if (newPassword.isEmpty() || !store(newPassword)) return Answer::NotStored;
    return Answer::Accepted;
}

bool AdminPasswordCheck::matches(const QString& entry, const QString& stored) const {
    return stored.isEmpty() || encodedecode::decodeCompareSaltyHash(entry, stored);
}

bool AdminPasswordCheck::store(const QString& password) {
    const QString hash = encodedecode::encodeSaltyHash(password);
    // Leaving before both writes keeps the host's copy and the setting in step.
    if (hash.isEmpty()) return false;
    host_.setStoredPassword(hash);
    encodedecode::resWrite(hash, SettingsIds::AdminPassword, {}, true);
    return true;
}
