// Once a quit is confirmed nothing waits for an answer, on the program as main() builds it
// with no session bus, and so no keyring: a server logging password the keyring refuses is told
// once while the program runs, and what fails as the program ends (the password typed since,
// the events list that cannot be written) becomes report lines, never a notice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>

#include "../playback/AVEngineTestSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/events/EventsFile.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/AnsweringAlert.h"
#include "support/EventRows.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

// The report window's time-stamped lines, kept in order.
struct RecordingReport final : encodedecode::ErrorReportServiceDefaults {
    void logLineWithTimeStamp(const QString& text) override { lines << text; }
    QStringList lines;
};

int linesContaining(const QStringList& lines, const QString& part) {
    int count = 0;
    for (const QString& line : lines) count += line.contains(part) ? 1 : 0;
    return count;
}

// The field takes the keys, `keys` are typed into it, and the focus moves to `next`.
void typeAndLeave(QLineEdit* field, QWidget* next, const QString& keys) {
    field->setFocus(Qt::OtherFocusReason);  // the caret at the end, nothing selected
    ASSERT_TRUE(waitUntil([field] { return field->hasFocus(); }));
    QTest::keyClicks(field, keys);
    next->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([next] { return next->hasFocus(); }));
}

// The program as main() builds it on a data folder of its own (`prepare` writes into the
// folder first), with the quit's question answered Quit and the report window's lines kept.
struct OpenedForQuit {
    explicit OpenedForQuit(const std::function<void(const QString& folder)>& prepare = {}) {
        qputenv("KELVARA_AUDIO", "null");
        if (!data.isValid()) return;
        programopening::useDataFolder(data);
        if (prepare) prepare(data.path());
        program = std::make_unique<Program>();
        window = programopening::openAndShow(*program);
        alerts.emplace(&alert);
        reports.emplace(&report);
    }
    // File > Quit, as chosen in the main window: the run's exit status (9: not ended in 60 s).
    int quit() {
        QTimer::singleShot(0,
                           [this] { programopening::chooseInTheMainWindow(window, "FileQuit"); });
        return programopening::runUntilTheQuit();
    }

    TestSettings settings;
    QTemporaryDir data;
    std::unique_ptr<Program> program;
    form1* window = nullptr;
    AnsweringAlert alert{2};  // Quit
    std::optional<ScopedSeam<encodedecode::AlertService>> alerts;
    RecordingReport report;
    std::optional<ScopedSeam<encodedecode::ErrorReportService>> reports;
};

TEST(QuitAsksNobodyProgram, RefusedPasswordIsToldOnceAndTheQuitAsksNothing) {
    // No session bus, and so no Secret Service, for this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvara-test-no-bus");
    QString eventsFile;
    OpenedForQuit run([&eventsFile](const QString& folder) {
        eventsFile = writeOpeningEventsList(
            folder, {{"12:00", "Segue"}, {"13:00", "Play Category: Jingles"}});
    });
    ASSERT_FALSE(eventsFile.isEmpty());
    ASSERT_NE(run.window, nullptr);
    form1* window = run.window;
    AnsweringAlert& alert = run.alert;
    RecordingReport& report = run.report;

    ASSERT_TRUE(programopening::chooseInTheMainWindow(window, "FilePreferences"));
    auto& shell = dynamic_cast<PreferencesShell&>(Seam<encodedecode::PreferencesService>::get());
    prefs::PreferencesWindow& preferences = shell.window();
    // An events list that cannot be written as the program ends: sorted, so that the quit
    // writes it, and its file's place taken by a folder.
    preferences.showMe(prefs::pageTitle(prefs::Page::Events), false);
    QTreeWidget* list = preferences.eventsPage().EventList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_TRUE(QFile::remove(eventsFile));
    ASSERT_TRUE(QDir().mkpath(eventsFile));

    preferences.showMe(prefs::pageTitle(prefs::Page::Logging), false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences, 30000));
    prefs::LoggingPage& logging = preferences.logging();
    logging.LoggingShoutcastUpdate()->setChecked(true);
    QLineEdit* password = logging.LoggingShoutcastPassword();
    QLineEdit* name = logging.LoggingShoutcastUsername();
    const QString notKept = QStringLiteral("password you typed will not be kept");

    // Left once: told, in a notice and a report line, once the keyring has refused it.
    typeAndLeave(password, name, QStringLiteral("secret"));
    EXPECT_TRUE(waitUntil([&] { return linesContaining(alert.shown, notKept) == 1; }))
        << alert.shown.join(u'|').toStdString();
    EXPECT_EQ(linesContaining(report.lines, notKept), 1);
    // Left again with the same text typed over it: nothing new.
    // The report window, which the opening's events notice shows meanwhile, may stand in
    // front: the operator comes back to the preferences.
    preferences.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences, 30000));
    password->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([password] { return password->hasFocus(); }));
    QTest::keyClick(password, Qt::Key_A, Qt::ControlModifier);
    typeAndLeave(password, name, QStringLiteral("secret"));
    ASSERT_EQ(password->text(), QStringLiteral("secret"));
    EXPECT_EQ(linesContaining(alert.shown, notKept), 1);
    EXPECT_EQ(linesContaining(report.lines, notKept), 1);

    // Typed over and not left when the quit comes: it fails as the program ends.
    password->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([password] { return password->hasFocus(); }));
    QTest::keyClick(password, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(password, QStringLiteral("other"));
    ASSERT_EQ(password->text(), QStringLiteral("other"));
    const int reportLinesBefore = int(report.lines.size());
    alert.shown.clear();

    EXPECT_EQ(run.quit(), 0) << "File > Quit ended the run";

    ASSERT_EQ(alert.shown.size(), 1) << alert.shown.join(u'|').toStdString();
    EXPECT_TRUE(alert.shown.front().contains(QStringLiteral("quit"), Qt::CaseInsensitive))
        << "the quit's own question, and nothing after it";
    const QStringList atQuit = report.lines.mid(reportLinesBefore);
    EXPECT_EQ(linesContaining(atQuit, notKept), 1) << atQuit.join(u'|').toStdString();
    EXPECT_EQ(linesContaining(atQuit, QStringLiteral("error saving the Events file")), 1);
    // Nothing of the password is kept in the settings, scrambled or plain.
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::ServerPassword).isEmpty());
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::LegacyServerPassword).isEmpty());
    run.program->finish(0);
}

// Another station saved the shared library since this one loaded it: the quit keeps that
// save as a copy beside it, writes this station's library, and tells so in a report line,
// not in a notice the ending program would wait on.
TEST(QuitAsksNobodyProgram, ALibrarySavedElsewhereIsKeptAndToldInAReportLineAtTheQuit) {
    OpenedForQuit run;
    ASSERT_NE(run.window, nullptr);
    const QString folder = run.data.path();

    zuDb& library = zuDbMod::zuData();
    library.title(library.newRecord(), 0, QStringLiteral("Saved here"));
    library.saveDatabase();
    ASSERT_TRUE(library.lastSaveSucceeded());
    // The other station's save: its file names another machine.
    QFile file(folder + QStringLiteral("/Library/Kelvara Database"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray saved = file.readAll();
    file.close();
    const qsizetype id = saved.indexOf("\nid] ") + 5;
    ASSERT_GT(id, 5);
    saved.replace(id, saved.indexOf('\n', id) - id, "0A0A0A0A-0000-0000-0000-00000000000A");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(saved);
    file.close();
    library.title(library.newRecord(), 0, QStringLiteral("Added before the quit"));
    run.alert.shown.clear();

    EXPECT_EQ(run.quit(), 0) << "File > Quit ended the run";
    ASSERT_EQ(run.alert.shown.size(), 1) << run.alert.shown.join(u'|').toStdString();
    EXPECT_EQ(linesContaining(run.report.lines, QStringLiteral("Another station saved")), 1)
        << run.report.lines.join(u'|').toStdString();
    EXPECT_EQ(QDir(folder + QStringLiteral("/Library"))
                  .entryList({QStringLiteral("Kelvara Database saved elsewhere *")})
                  .size(),
              1);
    run.program->finish(0);
}

}  // namespace
