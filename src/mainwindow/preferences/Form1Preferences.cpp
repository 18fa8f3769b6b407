/*
 * Connects the settings button's MouseUp to the preferences service, with the window as the
 * context object, so the connection ends when the window is destroyed.
 */
#include "mainwindow/preferences/Form1Preferences.h"

#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"

void connectPreferencesButton(form1& window) {
    if (!window.settings()) return;
    QObject::connect(window.settings(), &ZuButtonMod::ZuButton::MouseUp, &window, [] {
        catchAll("form1.settings.MouseUp",
                 [] { Seam<encodedecode::PreferencesService>::get().showMe(QString(), true); });
    });
}
