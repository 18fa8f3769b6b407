/*
 * Switches library protection on or off, keeping the administration mode, the menu item and the
 * stored password in line with the check box. The box has already changed when its handler runs,
 * so a refused or unfinished switch has to set it back.
 */
#include "preferences/admin/PasswordProtection.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>

#include "app/menus/Menu.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/admin/Enterpass.h"
#include "preferences/admin/changepass.h"

namespace passwordprotection {

void apply(bool on) {
    AdminModeHost& host = Seam<AdminModeHost>::get();
    host.setAdminMode(!on);
    if (QAction* item = Menu::instance().item(QStringLiteral("FileAdminMode")))
        item->setVisible(on);
    if (on) return;
    host.setStoredPassword(QString());
    // Both the host's copy and the setting are emptied, so neither keeps the old hash.
    encodedecode::resWrite(QString(), SettingsIds::AdminPassword, {}, true);
}

void PasswordProtect_MouseUp(QCheckBox& box) {
    AdminModeHost& host = Seam<AdminModeHost>::get();
    if (!box.isChecked()) {
        if (!Enterpass::isAdminModeElseShowLogin()) {
            box.setChecked(true);  // stays protected; stores "1" again
            return;
        }
        apply(false);
        return;
    }
    apply(true);
    changepass::Dialog(box.window(), true);
    // The stored hash decides, not how the dialog was closed: one that was there before also keeps
    // protection on.
    if (host.storedPassword().isEmpty()) {
        // No password was set: the library stays unprotected.
        box.setChecked(false);
        apply(false);
    }
}

}  // namespace passwordprotection
