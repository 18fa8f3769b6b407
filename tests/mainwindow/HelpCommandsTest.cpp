// Help > Release Notes on the main window: with the product site answering its probe the
// release notes of the running version open; when it does not answer, the alert says the
// site could not be reached and nothing opens. The probe never holds the window: the
// command answers at once. The Help menu's items have their handlers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTcpServer>

#include "StartupFixture.h"
#include "app/ReviewWindow.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/FormHelp.h"
#include "mainwindow/form1.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"
#include "tools/ProductSite.h"

namespace {

struct HelpFixture : StartupFixture {
    UiServicesDouble ui;
    form1 window;
    FormHelp& help = FormHelp::attach(window);
    QList<QUrl> opened;
    HelpFixture() {
        productsite::setPageOpenerForTesting([this](const QUrl& url) { opened << url; });
        Review::setDialogOpenerForTesting([this](const QUrl& url) { opened << url; });
    }
    // The product's site at that port of this machine.
    static void siteAt(quint16 port) {
        encodedecode::resWrite(QStringLiteral("http://127.0.0.1:%1").arg(port),
                               SettingsIds::ProductSiteAddress, QFileInfo(), true);
    }
    ~HelpFixture() {
        productsite::setPageOpenerForTesting(nullptr);
        Review::setDialogOpenerForTesting(nullptr);
    }
};

TEST(HelpCommandsTest, TheReleaseNotesOpenOnceTheSiteAnswers) {
    HelpFixture f;
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    HelpFixture::siteAt(site.serverPort());
    EXPECT_TRUE(f.help.HelpReleaseNotes_Action());
    EXPECT_TRUE(f.opened.isEmpty());  // not before the probe has its answer
    ASSERT_TRUE(waitUntil([&] { return !f.opened.isEmpty(); }, 30000));
    EXPECT_EQ(f.opened.first(),
              productsite::releaseNotes(QCoreApplication::applicationVersion(), false));
    EXPECT_EQ(f.opened.first().port(), site.serverPort()) << "the notes of the site probed";
    EXPECT_FALSE(f.opened.first().toString().contains(QStringLiteral("welcome")));
    EXPECT_TRUE(f.ui.alerts.isEmpty());
}

TEST(HelpCommandsTest, AnUnreachableSiteIsToldAndNothingOpens) {
    HelpFixture f;
    quint16 closed = 0;
    {
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
        closed = gone.serverPort();
    }
    HelpFixture::siteAt(closed);
    f.help.HelpReleaseNotes_Action();
    ASSERT_TRUE(waitUntil([&] { return !f.ui.alerts.isEmpty(); }, 30000));
    EXPECT_EQ(f.ui.alerts.first(),
              QStringLiteral("127.0.0.1 could not be reached to display the release notes. Try "
                             "again later."));
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(HelpCommandsTest, TheHelpMenuItemsAnswer) {
    HelpFixture f;
    Menu& menu = Menu::instance();
    ApplicationAddMenuHandlers(menu);
    const ScopedFrontWindow front(&f.window);
    for (const char* name : {"HelpOnlineManual", "HelpCheckForUpdates", "HelpReleaseNotes",
                             "AppleAboutKelvara", "AppleCheckForUpdates"}) {
        ASSERT_NE(menu.item(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_TRUE(menu.commands().hasHandler(QString::fromLatin1(name))) << name;
    }
}

}  // namespace
