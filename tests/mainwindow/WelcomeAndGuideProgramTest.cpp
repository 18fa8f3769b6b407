// The program's own pages on the program as main() builds it, with the product's site served
// on this machine (the site's address setting names it): the first start of a version with a
// library opens that version's release notes as the welcome once the site answers, and only
// then stores the version, so a start without the site offers them again; Help > User's Guide
// and the About box's Guide button, without the site and without an installed copy, say so in
// a plain message, with no error report.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../playback/AVEngineTestSupport.h"
#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtextForm.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/OpenedProgram.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "tools/Splash1.h"

namespace {

// The product's site at `port` of this machine.
QString siteAt(quint16 port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

// A port of this machine where nothing listens.
quint16 closedPort() {
    QTcpServer gone;
    return gone.listen(QHostAddress::LocalHost) ? gone.serverPort() : 1;
}

// The running version as main() names it, for the test's time.
struct RunningVersion {
    const QString saved = QCoreApplication::applicationVersion();
    explicit RunningVersion(const QString& version) {
        QCoreApplication::setApplicationVersion(version);
    }
    ~RunningVersion() { QCoreApplication::setApplicationVersion(saved); }
};

// Every alert the program shows is read and answered with its OK button, whichever form it
// takes.
struct AlertAnswers {
    QStringList shown;
    QTimer timer;
    AlertAnswers() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown << box->text() + box->informativeText();
                box->defaultButton() ? box->defaultButton()->click() : box->accept();
            } else if (auto* themed = qobject_cast<bigtextForm*>(modal)) {
                shown << themed->Label1->text();
                themed->done(2);
            }
        });
        timer.start(20);
    }
};

// The settings are written where the program's own store reads them at each start, so the
// version stored by one start is what the next one sees.
TEST(WelcomeAndGuideProgram, TheFirstStartOfAVersionOpensItsReleaseNotesOnceTheSiteAnswers) {
    RunningVersion version(QStringLiteral("6.3.1"));
    QList<QUrl> opened;
    Review::setDialogOpenerForTesting([&](const QUrl& url) { opened << url; });
    const auto unsetOpener = qScopeGuard([] { Review::setDialogOpenerForTesting(nullptr); });
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    programopening::useDataFolder(data);
    programopening::storeSetting(SettingsIds::LastRunVersion, QString());
    {
        // A library with a track: the station has been set up before.
        QDir().mkpath(data.filePath(QStringLiteral("Library")));
        const QString saved = encodedecode::libpath();
        encodedecode::setLibpath(data.path());
        zuDb db;
        const auto r = db.newRecord();
        const QString path = data.filePath(QStringLiteral("kept.wav"));
        tonestation::writeTone(path, 440, 5);
        db.title(r, 0, QStringLiteral("Kept"));
        db.filepath(r, 0, path);
        db.UniqueID(r, 0, db.generateNewUniqueID());
        db.saveDatabase();
        encodedecode::setLibpath(saved);
    }
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    const auto start = [](Program& program) {
        ASSERT_NE(programopening::openAndShow(program), nullptr);
        ASSERT_EQ(zuDbMod::zuData().trackCount(), 1);
    };
    // Help > Release Notes probes the site as the start did, after it: once its probe has an
    // answer, the start's has too.
    const auto askForTheNotes = [] {
        ASSERT_TRUE(Menu::instance().commands().dispatchTo(form1::live(),
                                                           QStringLiteral("HelpReleaseNotes")));
    };
    {
        // The site does not answer: nothing opens and the version is not stored.
        programopening::storeSetting(SettingsIds::ProductSiteAddress, siteAt(closedPort()));
        Program program;
        start(program);
        AlertAnswers alerts;
        askForTheNotes();
        ASSERT_TRUE(waitUntil([&] { return !alerts.shown.isEmpty(); }, 30000));
        EXPECT_TRUE(alerts.shown.first().contains(QStringLiteral("could not be reached")))
            << alerts.shown.first().toStdString();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(encodedecode::resRead(SettingsIds::LastRunVersion).isEmpty());
        program.finish(0);
    }
    {
        // The next start reaches the site: the welcome opens from it, and the version is kept.
        programopening::storeSetting(SettingsIds::ProductSiteAddress, siteAt(site.serverPort()));
        Program program;
        start(program);
        ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }, 30000));
        EXPECT_TRUE(site.hasPendingConnections()) << "the probe went to the site";
        EXPECT_EQ(opened.first(),
                  QUrl(siteAt(site.serverPort()) +
                       QStringLiteral("/release-notes-6?appver=6.3.1&welcome=true")));
        EXPECT_EQ(encodedecode::resRead(SettingsIds::LastRunVersion), QStringLiteral("6.3.1"));
        program.finish(0);
    }
    {
        // A later start of the same version opens nothing: the one page more is the one
        // asked for, not a welcome.
        Program program;
        start(program);
        askForTheNotes();
        ASSERT_TRUE(waitUntil([&] { return opened.size() >= 2; }, 30000));
        EXPECT_EQ(opened.size(), 2);
        EXPECT_EQ(opened.last(), QUrl(siteAt(site.serverPort()) +
                                      QStringLiteral("/release-notes-6?appver=6.3.1")));
        program.finish(0);
    }
    programopening::storeSetting(SettingsIds::ProductSiteAddress, QString());
    programopening::storeSetting(SettingsIds::LastRunVersion, QString());
}

TEST(WelcomeAndGuideProgram, AMissingGuideIsAPlainMessage) {
    RunningVersion version(QStringLiteral("6.3.1"));
    QTemporaryDir resources;
    const QByteArray saved = qgetenv("KELVARA_RESOURCES_DIR");
    qputenv("KELVARA_RESOURCES_DIR", resources.path().toUtf8());
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    programopening::storeSetting(SettingsIds::ProductSiteAddress, siteAt(closedPort()));
    QList<QUrl> pages;
    Review::setDialogOpenerForTesting([&](const QUrl& url) { pages << url; });
    const auto unsetOpener = qScopeGuard([] { Review::setDialogOpenerForTesting(nullptr); });
    AlertAnswers alerts;
    const QString expected = QStringLiteral(
                                 "The User’s Guide cannot be shown: the product’s site could not "
                                 "be reached, and no copy of the guide is installed (") +
                             resources.path() + QStringLiteral("/guide/6/index.html).");

    // Help > User's Guide.
    Menu& menu = Menu::instance();
    {
        const ScopedFrontWindow front(opened.window);
        menu.enableItems();
        QAction* guide = menu.item(QStringLiteral("HelpOnlineManual"));
        ASSERT_NE(guide, nullptr);
        guide->trigger();
        ASSERT_TRUE(waitUntil([&] { return !alerts.shown.isEmpty(); }, 30000));
        EXPECT_EQ(alerts.shown.first(), expected);
    }

    // The About box's Guide button.
    QAction* about = menu.item(QStringLiteral("AppleAboutKelvara"));
    ASSERT_NE(about, nullptr);
    about->trigger();
    Splash1* box = Splash1::existing();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitUntil([&] { return box->isVisible() && box->Guide()->isVisible(); }, 30000));
    // The click goes to the control drawn at the button's middle.
    const QPoint middle = box->Guide()->rect().center();
    QWidget* drawn = box->Guide()->childAt(middle);
    ASSERT_NE(drawn, nullptr);
    OpenedProgram::press(drawn);
    ASSERT_TRUE(waitUntil([&] { return alerts.shown.size() == 2; }, 30000));
    EXPECT_EQ(alerts.shown.last(), expected);

    EXPECT_TRUE(pages.isEmpty());
    EXPECT_FALSE(encodedecode::errorPending());
    qputenv("KELVARA_RESOURCES_DIR", saved);
}

}  // namespace
