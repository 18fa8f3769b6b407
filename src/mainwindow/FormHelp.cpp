#include "mainwindow/FormHelp.h"

#include <QCoreApplication>
#include <cstdlib>

#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "controls/Canvas.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "tools/AboutBox.h"
#include "tools/ProductSite.h"
#include "tools/Splash1.h"

namespace {

// The click that took the About box away (it hides when it loses the focus) does not open
// it again at once.
constexpr std::int64_t kJustClosedTicks = 20;

void alert(const QString& text) { Seam<encodedecode::AlertService>::get().dialog(text); }

constexpr quint16 kHttpsPort = 443;
constexpr int kProbeMs = 5000;

}  // namespace

FormHelp& FormHelp::attach(form1& window) {
    FormHelp* found = window.findChild<FormHelp*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormHelp(window);
}

void FormHelp::probeSite(std::function<void(productsite::Reach)> done) {
    productsite::probe(productsite::host(), productsite::port(kHttpsPort), true, kProbeMs,
                       std::move(done));
}

FormHelp::FormHelp(form1& window) : QObject(&window) {
    Menu::instance().commands().addWindowHandler(&window, QStringLiteral("HelpReleaseNotes"),
                                                 [this] { return HelpReleaseNotes_Action(); });
    if (Canvas* logo = window.Logo())
        connect(logo, &Canvas::MouseDown, this,
                [this] { catchAll("form1.Logo.MouseDown", [this] { Logo_MouseDown(); }); });
}

bool FormHelp::HelpReleaseNotes_Action() {
    const bool online = productsite::computerOnline();
    if (!online) {
        alert(
            QStringLiteral("You must be online to display the release notes. Please connect to "
                           "the internet and try again."));
        return true;
    }
    const QString site = productsite::host();
    probeSite([site](productsite::Reach reach) {
        if (reach == productsite::Reach::Reachable) {
            showReleaseNotes(false);
            return;
        }
        alert(site + QStringLiteral(" could not be reached to display the release notes. Try "
                                    "again later."));
    });
    return true;
}

void FormHelp::showReleaseNotes(bool welcome) {
    Review::ShowWebDialog(
        productsite::releaseNotes(QCoreApplication::applicationVersion(), welcome).toString());
}

void FormHelp::Logo_MouseDown() {
    // The About window hides itself when it loses the front, so a click on the logo while it
    // is in front closes it through that and must not open it again at once.
    const Splash1* box = Splash1::existing();
    if (box && std::abs(platform::ticks() - box->lastSeenTicks) <= kJustClosedTicks) return;
    aboutbox::aboutTheApp();
}
