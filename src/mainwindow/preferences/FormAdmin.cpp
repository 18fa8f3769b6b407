#include "mainwindow/preferences/FormAdmin.h"

#include <QAction>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"

namespace {
const QString kMenuItem = QStringLiteral("FileAdminMode");
}

FormAdmin& FormAdmin::attach(form1& window) {
    FormAdmin* found = window.findChild<FormAdmin*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormAdmin(window);
}

FormAdmin::FormAdmin(form1& window) : QObject(&window), w_(window) {
    Menu::instance().commands().addWindowHandler(&window, kMenuItem,
                                                 [this] { return FileAdminMode_Action(); });
    applyProtection();
}

// Protection on: the mode starts off and the menu item offers the login. Off: the mode is
// on for the whole run and the item has nothing to offer.
void FormAdmin::applyProtection() {
    const bool protectedOn =
        encodedecode::resRead(SettingsIds::PasswordProtectionOn).trimmed().toDouble() == 1.0;
    showMode(!protectedOn);
    if (QAction* item = Menu::instance().item(kMenuItem)) item->setVisible(protectedOn);
}

bool FormAdmin::adminMode() { return w_.adminmode; }

void FormAdmin::setAdminMode(bool on) {
    showMode(on);
    buttonstates::refreshButtons(w_);
}

void FormAdmin::showMode(bool on) {
    w_.adminmode = on;
    Menu::instance().setChecked(kMenuItem, on);
    if (w_.segandset()) w_.segandset()->setVisible(on);
}

QString FormAdmin::storedPassword() { return w_.pw; }

void FormAdmin::setStoredPassword(const QString& hash) { w_.pw = hash; }

// On: off at once. Off: the login, which sets the mode and the check mark itself.
bool FormAdmin::FileAdminMode_Action() {
    if (w_.adminmode) {
        setAdminMode(false);
        return true;
    }
    Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
    return true;
}
