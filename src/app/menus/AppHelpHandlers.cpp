// The application's handlers of the Help menu and of the items that macOS keeps in its
// application menu: the guide, the shortcuts window, the update check (three items,
// one command), the product's pages and support mail, About and full screen. Preferences is
// the main window's.
#include <QAction>
#include <QString>
#include <QUrl>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "tools/AboutBox.h"
#include "tools/ProductSite.h"
#include "tools/ShellCommands.h"
#include "tools/help1.h"

namespace AppMenuHandlers {
namespace {

// The address of the support mail; the product's site's host gives its domain.
QString supportAddress() { return QStringLiteral("support@") + productsite::host(); }

}  // namespace

bool HelpOnlineManual_Action() {
    return catchAll("App.HelpOnlineManual", [] {
        Seam<ShellCommands>::get().ViewPDFManual();
        return true;
    });
}

// Asked for while it shows, the window goes and fades in again.
bool HelpKeyboardShortcuts_Action() {
    if (help1* open = help1::existing()) open->hide();
    help1::showShortcuts();
    return false;
}

bool HelpCheckForUpdates_Action() {
    Seam<ShellCommands>::get().CheckForUpdates();
    return true;
}

bool helpKelvaraFAQ_Action() {
    productsite::showPage(productsite::page(QStringLiteral("/faq")));
    return true;
}

bool HelpTechSupport_Action() {
    productsite::showPage(QUrl(QStringLiteral("mailto:") + supportAddress()));
    return false;
}

// The hidden review item runs the update check, as the About box's Updates button does.
bool HelpReviewontheAppStore_Action() { return HelpCheckForUpdates_Action(); }

bool HelpVisitKelvara_Action() {
    productsite::showPage(productsite::page(QStringLiteral("/")));
    return false;
}

bool AppleAboutKelvara_Action() {
    aboutbox::aboutTheApp();
    return false;
}

// The item's text says the state: "Exit Full Screen" leaves full screen, any other text
// enters it. The full-screen switch and the menu enabling keep the text in step.
bool AppleFullScreen_Action(Menu& menu) {
    const QAction* item = menu.item(QStringLiteral("AppleFullScreen"));
    const bool leave = item && item->text() == TR::TRExitFullScreen();
    Seam<MenuMainWindow>::get().FullScreenMode(!leave);
    return false;
}
}  // namespace AppMenuHandlers
