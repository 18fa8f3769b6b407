// The problem report window: Send Report asks before sending a report without an action or an
// e-mail address, keeps the name and address, and posts the form with the summary line; the
// report's text carries no password; Suppress Error is offered from an error's second report.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <stdexcept>

#include "../core/UiServicesDouble.h"
#include "controls/SpellCheck.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/ErrorReport.h"
#include "logging/ErrorReportHost.h"
#include "platform/spelling/SpellChecker.h"

namespace {

struct RecordingHost final : errorreport::ErrorReportHost {
    errorreport::WindowFigures windowFigures() override { return {12, 3, true, false}; }
    void post(const QString& url, const QByteArray& body) override {
        posts << qMakePair(url, body);
    }
    QList<QPair<QString, QByteArray>> posts;
};

QString field(const QByteArray& body, const QString& name) {
    return QUrlQuery(QString::fromLatin1(body)).queryItemValue(name, QUrl::FullyDecoded);
}

class ErrorReportWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs = std::make_unique<ZuPreferences>(prefsDir.filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        encodedecode::resWrite("", SettingsIds::ErrorReportSenderName, QFileInfo(), true);
        encodedecode::resWrite("", SettingsIds::ErrorReportSenderEmail, QFileInfo(), true);
        encodedecode::resWrite("http://127.0.0.1:9/report", SettingsIds::ErrorReportAddress,
                               QFileInfo(), true);
    }
    void TearDown() override {
        encodedecode::resWrite("", SettingsIds::ErrorReportAddress, QFileInfo(), true);
        window.confirmMissing = nullptr;
        encodedecode::setZuPrefs(savedPrefs);
    }
    QTemporaryDir prefsDir;
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    UiServicesDouble ui;
    RecordingHost host;
    ScopedSeam<errorreport::ErrorReportHost> seam{&host};
    ErrorReport& window = ErrorReport::instance();
};

// The two answers are checked for spelling where the desktop has a dictionary.
TEST_F(ErrorReportWindow, TheAnswersAreSpellChecked) {
    if (!spelling::SpellChecker::instance().available()) GTEST_SKIP() << "no dictionary";
    EXPECT_TRUE(spellcheck::attached(*window.infoAction));
    EXPECT_TRUE(spellcheck::attached(*window.infoFrequency));
}

TEST_F(ErrorReportWindow, MissingInformationIsAskedForAndEditReportSendsNothing) {
    window.fill("NilObject (form1.mainloop)", "frame 1\nframe 2", 3725);
    QStringList asked;
    window.confirmMissing = [&](const QString& missing) {
        asked << missing;
        return false;  // Edit Report
    };
    window.sendReport();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0],
              "   • Please describe what you were doing to help us fix the problem\n\n"
              "   • Your email address allows us to reply with personal help");
    EXPECT_TRUE(host.posts.isEmpty());
    EXPECT_TRUE(window.Send->isEnabled());
    EXPECT_TRUE(window.Cancel->isEnabled());
    EXPECT_TRUE(window.infoReport.contains("Running: 1h 2m 05s"));
    EXPECT_TRUE(window.infoReport.contains("Library: 12  Playlist: 3 (playing)  Discrete: False"));
    EXPECT_TRUE(window.infoReport.endsWith("\n\nframe 1\nframe 2\n"));
}

TEST_F(ErrorReportWindow, SendPostsTheFormAndKeepsNameAndAddress) {
    window.fill("NilObject (form1.mainloop)", "", -1);
    window.infoName->setText(" Ann ");
    window.infoEmail->setText("ann@example.org");
    window.infoAction->setPlainText("Loading\nthe playlist & more");
    window.sendReport();
    ASSERT_EQ(host.posts.size(), 1);
    EXPECT_EQ(host.posts[0].first, "http://127.0.0.1:9/report");
    const QByteArray body = host.posts[0].second;
    EXPECT_EQ(field(body, "name"), "Ann");
    EXPECT_EQ(field(body, "email"), "ann@example.org");
    const QString report = field(body, "report");
    EXPECT_TRUE(report.startsWith("NilObject (form1.mainloop)\n\n" + window.infoVersion +
                                  ": Loading—the playlist & more — Ann <ann@example.org>\n\n"));
    EXPECT_FALSE(report.contains("Running:"));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ErrorReportSenderName), " Ann ");
    EXPECT_FALSE(window.isVisible());

    // The next report starts afresh, with the kept name and address.
    window.fill("Other (x.y)", "", -1);
    EXPECT_TRUE(window.Send->isEnabled());
    EXPECT_TRUE(window.infoAction->toPlainText().isEmpty());
    EXPECT_EQ(window.infoName->text(), " Ann ");
}

TEST_F(ErrorReportWindow, TheSummaryLeavesOutAnswersOfLineBreaksAlone) {
    window.fill("NilObject (form1.mainloop)", "", -1);
    window.infoEmail->setText("ann@example.org");
    window.infoAction->setPlainText("\n\n");
    window.infoFrequency->setPlainText(" \r\n");
    window.sendReport();
    ASSERT_EQ(host.posts.size(), 1);
    EXPECT_TRUE(field(host.posts[0].second, "report")
                    .startsWith("NilObject (form1.mainloop)\n\n" + window.infoVersion +
                                " <ann@example.org>\n\n"))
        << field(host.posts[0].second, "report").toStdString();
}

TEST_F(ErrorReportWindow, TheSummaryJoinsOnlyTheAnswersGiven) {
    struct Case {
        const char *action, *frequency, *name, *email, *summary;
    };
    // The summary after the version heading.
    for (const Case& c : std::vector<Case>{
             {"A\nB", "", " N ", "E", ": A—B — N <E>"},
             {"", "", "", "", ""},
             {"", "Daily", "", "", " — Daily"},
             {"", "", "", "ann@example.org", " <ann@example.org>"},
             {"Saving\r\n", "Once\nor twice", "Ann", "", ": Saving— — Once—or twice — Ann"},
         }) {
        window.fill("NilObject (form1.mainloop)", "", -1);
        window.infoAction->setPlainText(c.action);
        window.infoFrequency->setPlainText(c.frequency);
        window.infoName->setText(c.name);
        window.infoEmail->setText(c.email);
        EXPECT_EQ(window.summaryLine(), window.infoVersion + QString::fromUtf8(c.summary))
            << c.summary;
    }
}

TEST_F(ErrorReportWindow, TheFormIsPercentEncodedAsUtf8AndNoValueSplitsIt) {
    window.fill("NilObject (form1.mainloop)", "", -1);
    window.infoAction->setPlainText(QStringLiteral("a=b&c d"));
    window.infoName->setText(QStringLiteral(" Zoë & Co=1 "));
    window.infoEmail->setText(QString());
    const QByteArray body = window.formBody();
    const QList<QByteArray> fields = body.split('&');
    ASSERT_EQ(fields.size(), 3) << body.toStdString();
    EXPECT_TRUE(fields[0].startsWith("report="));
    // Blanks as %20, line feeds as %0A, the em dash and accented letters as their UTF-8 bytes.
    EXPECT_TRUE(
        fields[0].contains("%3A%20a%3Db%26c%20d%20%E2%80%94%20Zo%C3%AB%20%26%20Co%3D1%0A%0A"))
        << fields[0].toStdString();
    EXPECT_EQ(fields[1], "name=Zo%C3%AB%20%26%20Co%3D1");
    EXPECT_EQ(fields[2], "email=");
}

TEST_F(ErrorReportWindow, NoPasswordOrTokenLeavesInTheReport) {
    window.fill(
        "IOException: GET https://dj:hunter2@stream.example/admin?pass=s3cret&mount=/a failed",
        "token=abc123 password: letmein", -1);
    window.infoEmail->setText("a@b.c");
    window.infoAction->setPlainText("x");
    window.sendReport();
    ASSERT_EQ(host.posts.size(), 1);
    const QString report = field(host.posts[0].second, "report");
    for (const char* secret : {"hunter2", "s3cret", "abc123", "letmein"})
        EXPECT_FALSE(report.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(report.contains("stream.example/admin"));
}

TEST_F(ErrorReportWindow, OnlyHttpsOrThisMachineReceivesReports) {
    for (const auto& [address, taken] :
         std::vector<std::pair<QString, bool>>{{"https://reports.example/report", true},
                                               {"http://localhost:8080/report", true},
                                               {"http://reports.example/report", false},
                                               {"ftp://reports.example/report", false}}) {
        encodedecode::resWrite(address, SettingsIds::ErrorReportAddress, QFileInfo(), true);
        EXPECT_EQ(errorreport::reportAddress(), taken ? address : QString())
            << address.toStdString();
    }
    encodedecode::resWrite("", SettingsIds::ErrorReportAddress, QFileInfo(), true);
    EXPECT_TRUE(errorreport::reportAddress().startsWith("https://"));
    EXPECT_TRUE(errorreport::reportAddress().endsWith("/report"));
}

TEST_F(ErrorReportWindow, SuppressIsOfferedFromTheSecondReportAndSuppressesTheLine) {
    // The reporter makes the table when it first shows an error.
    const std::runtime_error first("first");
    encodedecode::ReportError(QStringLiteral("test.first"), &first, false);
    letReporterRun();
    encodedecode::IgnoredErrors* ignored = encodedecode::ignoredErrors();
    ASSERT_NE(ignored, nullptr);
    ignored->clear();
    window.fill("Repeated (a.b)", "", -1);
    EXPECT_TRUE(window.Suppress->isHidden());
    window.fill("Repeated (a.b)", "", -1);
    EXPECT_FALSE(window.Suppress->isHidden());
    window.suppress();
    EXPECT_EQ(ignored->value("Repeated (a.b)"), 2);
    EXPECT_TRUE(host.posts.isEmpty());
}

TEST_F(ErrorReportWindow, FreeSpaceUnits) {
    EXPECT_EQ(ErrorReport::freeSpaceText(999), "999 Bytes");
    EXPECT_EQ(ErrorReport::freeSpaceText(1000), "1.0 KB");
    EXPECT_EQ(ErrorReport::freeSpaceText(2'500'000'000LL), "2.5 GB");
    EXPECT_EQ(ErrorReport::freeSpaceText(1'000'000'000'000LL), "1.0 TB");
}

// The heading names the system version the program declares as major.minor.patch.
TEST_F(ErrorReportWindow, TheHeadingsSystemVersion) {
    EXPECT_EQ(ErrorReport::systemVersionText(10.1507), "10.15.7");
    EXPECT_EQ(ErrorReport::systemVersionText(14.0), "14.0.0");
    EXPECT_EQ(ErrorReport::systemVersionText(13.0401), "13.4.1");
    EXPECT_TRUE(ErrorReport::headingLine(QDate(2024, 5, 1))
                    .endsWith(" on " +
                              ErrorReport::systemVersionText(encodedecode::macOSVersion()) +
                              " (2024-05-01)"));
}

}  // namespace
