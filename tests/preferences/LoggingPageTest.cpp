// The Logging page offscreen: the server logging settings copied in and stored, the switch
// enabling its controls, the kinds of server with their examples (Icecast's names its
// character set), the insert menu, the account fields kept on one line, the page templates,
// the ignored categories, and the passwords kept by a real Secret Service (GNOME Keyring on
// a private bus), never by the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/encodedecode_hash.h"
#include "core/encodedecode_state.h"
#include "logging/playlog/PlayLog.h"
#include "logging/server/ServerLoggingSource.h"
#include "logging/server/ServerPasswords.h"
#include "platform/secrets/KeyringThread.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesTestWindow.h"
#include "support/TestKeyring.h"
#include "support/WaitUntil.h"

namespace {

// Drives the Logging page of a preferences window that window() makes on first use, so a test that
// needs stored settings puts them before its first page() call. Changes go in through the page's
// own controls, and results are read back from the settings store, the PlayLog instance or the
// ServerLoggingSource that the sender uses. Questions, file choices and menus are answered from
// lists queued in dialogs_, which must be filled before the control that asks is triggered. The
// PlayLog templates and the logs folder outlive a window, so they are put back after use.
class LoggingPageTest : public PreferencesWindowFixture {
  protected:
    void SetUp() override {
        PreferencesWindowFixture::SetUp();
        // PlayLog is one instance for the whole run, so a template path left by another test would
        // otherwise be there when this one makes its page.
        clearTemplates();
    }
    void TearDown() override {
        clearTemplates();
        PreferencesWindowFixture::TearDown();
    }
    static void clearTemplates() {
        PlayLog::instance().outputs().templateNowPlaying.clear();
        PlayLog::instance().outputs().templateRecentlyPlayed.clear();
        PlayLog::instance().comingUp().templateComingUp.clear();
    }
    prefs::LoggingPage& page() { return window().logging(); }
    // The controls whose enabled state follows the LoggingShoutcastUpdate box. The labels are left
    // out because their dimming is read with labelShowsDisabled, not isEnabled. The pointers
    // belong to the present window, so call this again rather than keep the list across a
    // window_.reset().
    std::vector<QWidget*> switched() {
        return {page().LoggingShoutcastURL(),      page().LoggingShoutcastPassword(),
                page().LoggingShoutcastUsername(), page().SendToURLMode(),
                page().SendToUrlHTTPGetPost(),     page().SendToUrlInsertVar()};
    }
};

TEST_F(LoggingPageTest, StoredSettingsAreCopiedInTheModeBeforeTheAddress) {
    put(SettingsIds::ServerMetadataOn, "1");
    // The menus are stored as row numbers: mode "2" must come back as the row "HTTP", and method
    // "1" below as "Post".
    put(SettingsIds::SendToUrlMode, "2");
    put(SettingsIds::ServerRequestTemplate, "https://radio.example/np?song=%NowPlaying%");
    put(SettingsIds::ServerUserName, "dj");
    put(SettingsIds::SendToUrlMethod, "1");
    EXPECT_TRUE(page().LoggingShoutcastUpdate()->isChecked());
    for (QWidget* control : switched())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(page().SendToURLMode()->currentText(), "HTTP");
    EXPECT_TRUE(!page().SendToUrlHTTPGetPost()->isHidden());
    EXPECT_EQ(page().SendToUrlHTTPGetPost()->currentText(), "Post");
    // Choosing a mode writes that mode's example into the address field, so the page has to load
    // the mode first. Loaded the other way round, this stored address would be replaced by the
    // HTTP example.
    EXPECT_EQ(page().LoggingShoutcastURL()->toPlainText(),
              "https://radio.example/np?song=%NowPlaying%");
    EXPECT_EQ(page().LoggingShoutcastUsername()->text(), "dj");
    // The sender reads the same settings.
    const serverlog::ServerLoggingSettings sent = ServerLoggingSourceDefaults().settings();
    EXPECT_TRUE(sent.on);
    // The sender gets the words of the menus, "HTTP" and "Post", although the store holds "2" and
    // "1".
    EXPECT_EQ(sent.modeText, "HTTP");
    EXPECT_EQ(sent.method, "Post");
    EXPECT_EQ(sent.users, "dj");
}

TEST_F(LoggingPageTest, NothingStoredShowsTheShoutcastExampleWithEverythingOff) {
    EXPECT_FALSE(page().LoggingShoutcastUpdate()->isChecked());
    for (QWidget* control : switched()) EXPECT_FALSE(control->isEnabled());
    // With no mode stored the menu rests on Shoutcast, so its example fills the field even while
    // the field is disabled.
    EXPECT_EQ(page().LoggingShoutcastURL()->toPlainText(),
              "ADDRESS:PORT/admin.cgi?mode=updinfo&pass=%Password%&song=%NowPlaying%");
    EXPECT_EQ(page().LoggingShoutcastPassword()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(prefs::labelShowsDisabled(page().LoggingShoutcastURLlable()) ||
                !page().LoggingShoutcastUpdate()->isChecked());
}

TEST_F(LoggingPageTest, TheSwitchEnablesItsControlsAndStores) {
    page().LoggingShoutcastUpdate()->setChecked(true);
    for (QWidget* control : switched()) EXPECT_TRUE(control->isEnabled());
    for (QLabel* label : {page().LoggingShoutcastURLlable(), page().LoggingShoutcastNameLabel(),
                          page().LoggingShoutcastPasswordLable()})
        EXPECT_FALSE(prefs::labelShowsDisabled(label));
    EXPECT_EQ(read(SettingsIds::ServerMetadataOn), "1");
    page().LoggingShoutcastUpdate()->setChecked(false);
    for (QWidget* control : switched()) EXPECT_FALSE(control->isEnabled());
    for (QLabel* label : {page().LoggingShoutcastURLlable(), page().LoggingShoutcastNameLabel(),
                          page().LoggingShoutcastPasswordLable()})
        EXPECT_TRUE(prefs::labelShowsDisabled(label));
    // Switching off writes "0" rather than removing the setting.
    EXPECT_EQ(read(SettingsIds::ServerMetadataOn), "0");
}

TEST_F(LoggingPageTest, EachKindOfServerPutsItsExample) {
    struct Case {
        const char* mode;
        // Whether this kind of server shows the Get/Post menu, and whether it shows the insert
        // button.
        bool method, insert;
        const char* exampleHolds;
    };
    // Shoutcast comes last because a fresh page already stands on it: choosing the row a combo box
    // already shows changes nothing, so as the first case it would leave the hand-typed text in
    // place.
    const Case cases[] = {
        // Icecast takes an MP3 mount's update as Latin-1 unless told the character set.
        {"Icecast", false, true, "&charset=UTF-8&song=%NowPlaying%"},
        {"HTTP", true, true, "https://ADDRESS:PORT/SCRIPT?song=%NowPlaying%"},
        {"FTP", false, false, "ftp://ADDRESS/DIRECTORY/"},
        {"TCP/Telnet", false, true, "tcp://ADDRESS/%NowPlaying%\\r"},
        {"RDS (Inovonics)", false, true, "on WXYZ\\cr"},
        {"Shoutcast", false, true, "admin.cgi?mode=updinfo&pass=%Password%"},
    };
    page().LoggingShoutcastUpdate()->setChecked(true);
    // A change of kind replaces the address even when the user has typed one; the first case shows
    // that.
    page().LoggingShoutcastURL()->setPlainText("edited by hand");
    for (const Case& c : cases) {
        page().SendToURLMode()->setCurrentText(c.mode);
        EXPECT_TRUE(page().LoggingShoutcastURL()->toPlainText().contains(c.exampleHolds)) << c.mode;
        // This test does not call showMe, and a child of an unshown window is never isVisible().
        // isHidden() tells whether the page itself hid the control.
        EXPECT_EQ(!page().SendToUrlHTTPGetPost()->isHidden(), c.method) << c.mode;
        EXPECT_EQ(!page().SendToUrlInsertVar()->isHidden(), c.insert) << c.mode;
        EXPECT_EQ(read(SettingsIds::SendToUrlMode),
                  QString::number(page().SendToURLMode()->currentIndex()));
    }
    page().SendToURLMode()->setCurrentText("FTP");
    EXPECT_TRUE(page().LoggingShoutcastURL()->toolTip().isEmpty());
    EXPECT_EQ(prefs::serverModeExample(1),
              "ADDRESS:PORT/admin/metadata?mount=/MOUNTPOINT&mode=updinfo&charset=UTF-8&song=%"
              "NowPlaying%");
    // With server logging off a change of kind leaves the insert button dimmed.
    page().LoggingShoutcastUpdate()->setChecked(false);
    // FTP had hidden the insert button and HTTP brings it back, so this is the step where showing
    // it could wrongly enable it as well.
    page().SendToURLMode()->setCurrentText("HTTP");
    EXPECT_FALSE(page().SendToUrlInsertVar()->isEnabled());
    // The method is stored at once as its row number, even while server logging is off.
    page().SendToUrlHTTPGetPost()->setCurrentText("Post");
    EXPECT_EQ(read(SettingsIds::SendToUrlMethod), "1");
}

TEST_F(LoggingPageTest, TheInsertMenuPutsItsPlaceholderAtTheCaret) {
    QPlainTextEdit* url = page().LoggingShoutcastURL();
    url->setPlainText("host/?song=");
    // setPlainText leaves the caret at the start, so without this move the placeholder would land
    // before "host".
    url->moveCursor(QTextCursor::End);
    // One entry is used for each time the menu opens; the empty one stands for a menu closed
    // without a choice.
    dialogs_.menuChoices = {"Artist-Title", ""};
    // The signal is emitted directly because nothing is stored, so logging is off and the button
    // is disabled: a simulated click would not reach it.
    emit page().SendToUrlInsertVar()->pressed();
    EXPECT_EQ(dialogs_.menuItems.size(), 21);
    EXPECT_EQ(url->toPlainText(), "host/?song=%NowPlaying%");
    emit page().SendToUrlInsertVar()->pressed();  // dismissed: nothing changes
    EXPECT_EQ(url->toPlainText(), "host/?song=%NowPlaying%");
    QTextCursor cursor = url->textCursor();
    cursor.setPosition(0);
    // The first setPosition moves both anchor and caret to 0; keeping the anchor while moving to 4
    // selects the four letters of "host".
    cursor.setPosition(4, QTextCursor::KeepAnchor);  // "host"
    url->setTextCursor(cursor);
    // The name is given in lower case, yet the placeholder comes out as %Password%. It replaces
    // the selection instead of being put beside it.
    page().insertVariable("password");
    EXPECT_EQ(url->toPlainText(), "%Password%/?song=%NowPlaying%");
    EXPECT_TRUE(read(SettingsIds::ServerRequestTemplate).isEmpty());  // stored on leaving

    // Sending the event by hand runs the page's leave handling without needing an active window or
    // real focus.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(url, &leave);
    EXPECT_EQ(read(SettingsIds::ServerRequestTemplate), "%Password%/?song=%NowPlaying%");
    // The store still holds the address written just before, so reading back an empty value proves
    // that it was overwritten.
    url->clear();
    QCoreApplication::sendEvent(url, &leave);
    EXPECT_EQ(read(SettingsIds::ServerRequestTemplate), "");  // an empty address is stored too
}

TEST_F(LoggingPageTest, AccountFieldsStayOnOneLine) {
    // Line breaks and tabs are dropped, not turned into spaces: "a\r\nb\tc" becomes "abc".
    page().LoggingShoutcastUsername()->setText("a\r\nb\tc");
    EXPECT_EQ(page().LoggingShoutcastUsername()->text(), "abc");
    page().LoggingShoutcastPassword()->setText("p\nw");
    EXPECT_EQ(page().LoggingShoutcastPassword()->text(), "pw");
    // setText does not emit editingFinished, and that signal is what stores the name.
    emit page().LoggingShoutcastUsername()->editingFinished();
    EXPECT_EQ(read(SettingsIds::ServerUserName), "abc");
}

// The account fields and the address are the program's edit controls: a field only ever
// tabbed into selects its text, leaving it drops the selection, and once clicked into it
// keeps its caret when the keyboard brings the focus back; Ctrl+Shift+A selects the whole
// address as Ctrl+A does.
TEST_F(LoggingPageTest, AccountFieldsAndTheAddressAreTheProgramsEditControls) {
    // The account fields are disabled while logging is off, and a disabled control cannot take the
    // focus.
    put(SettingsIds::ServerMetadataOn, "1");
    put(SettingsIds::ServerUserName, "dj");
    window().showMe("Logging", false);
    window().activateWindow();
    // Focus reaches a control only in the active window, so every focus step below depends on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), 30000));
    QLineEdit* user = page().LoggingShoutcastUsername();
    QPlainTextEdit* url = page().LoggingShoutcastURL();
    const auto focus = [](QWidget* control, Qt::FocusReason reason) {
        control->setFocus(reason);
        return waitUntil([control] { return control->hasFocus(); });
    };

    ASSERT_TRUE(focus(user, Qt::TabFocusReason));
    EXPECT_EQ(user->selectedText(), "dj");
    ASSERT_TRUE(focus(url, Qt::TabFocusReason));
    EXPECT_FALSE(user->hasSelectedText());

    // From this click on, the field counts as clicked into: coming back to it by keyboard must no
    // longer select its text, unlike the first Tab above.
    QTest::mouseClick(user, Qt::LeftButton, {}, QPoint(4, user->height() / 2));
    ASSERT_TRUE(waitUntil([user] { return user->hasFocus(); }));
    EXPECT_FALSE(user->hasSelectedText());
    ASSERT_TRUE(focus(url, Qt::TabFocusReason));
    ASSERT_TRUE(focus(user, Qt::BacktabFocusReason));
    EXPECT_FALSE(user->hasSelectedText());

    ASSERT_TRUE(focus(url, Qt::TabFocusReason));
    QTest::keyClick(url, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // selectedText() gives a paragraph separator where toPlainText() gives a newline, so this
    // comparison holds only for a one-line address, as the Shoutcast example here is.
    EXPECT_EQ(url->textCursor().selectedText(), url->toPlainText());
}

TEST_F(LoggingPageTest, TemplateBoxesAskForAFileAndCancelClearsThem) {
    QTemporaryDir files;
    const QString recent = files.filePath("recent.html");
    QFile(recent).open(QIODevice::WriteOnly);
    QCheckBox* box = page().loggingCustomRecentlyPlayed();
    box->setChecked(true);  // cancelled
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(read(SettingsIds::RecentlyPlayedTemplate).isEmpty());

    dialogs_.files = {recent};
    box->setChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(PlayLog::instance().outputs().templateRecentlyPlayed,
              QFileInfo(recent).absoluteFilePath());
    const QString stored = read(SettingsIds::RecentlyPlayedTemplate);
    EXPECT_FALSE(stored.isEmpty());
    // Emptied here so that the count below covers just the untick and the new tick: of the two,
    // only the tick may ask.
    dialogs_.asked.clear();
    box->setChecked(false);
    box->setChecked(true);  // a template is set again only by a new choice
    EXPECT_EQ(dialogs_.asked.size(), 1);
    box->setChecked(false);
    EXPECT_TRUE(read(SettingsIds::RecentlyPlayedTemplate).isEmpty());
}

// A new now-playing template asks whether its page gets a copy elsewhere: the default
// answer, a cancelled save dialog or the Logs folder's own file keep none (and forget the
// one stored before); any other file is kept as the copy's place. Unticking drops both.
TEST_F(LoggingPageTest, NowPlayingTemplateAsksForTheCopysPlace) {
    QTemporaryDir files;
    const QString logs = files.filePath("Logs");
    QDir().mkpath(logs);
    // This folder is set for the whole program, and it points into a temporary directory that goes
    // away with the test, hence the reset at the end.
    encodedecode::setLogsFolder(logs);
    // The "site" folder is not created, so the last case also shows that a place is kept without
    // its folder existing.
    const QString elsewhere = files.filePath("site/now.htm");
    struct Case {
        const char* templateName;
        const char* answer;    // empty: the default button
        QString chosen;        // the save dialog's answer, empty when cancelled
        const char* proposed;  // the name the save dialog proposes
        QString stored;        // the copy's place afterwards
    };
    // The proposed name takes its extension from the piece after the template's first dot:
    // "my.page.html" gives "page", "np.html" gives "html", and "plain" gives nothing, leaving
    // "NowPlaying.". In the third case "nowplaying.HTML" in the logs folder counts as that
    // folder's own file despite its letter case, so no place is stored.
    const Case cases[] = {
        {"my.page.html", "", {}, nullptr, {}},
        {"my.page.html", "Set Custom Location", {}, "NowPlaying.page", {}},
        {"np.html", "Set Custom Location", logs + "/nowplaying.HTML", "NowPlaying.html", {}},
        {"plain", "Set Custom Location", elsewhere, "NowPlaying.", elsewhere},
    };
    QCheckBox* box = page().LoggingCustomhtml();
    window().showMe("Logging", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        const QString file = files.filePath(QString::fromLatin1(c.templateName));
        QFile(file).open(QIODevice::WriteOnly);
        // Stored anew for each case, so that an empty result means the page removed the earlier
        // place, not that there was none.
        put(SettingsIds::NowPlayingCopyPlace, "/an/earlier/place");
        // Files are handed out in the order asked: the template first, then the save dialog's
        // place. With only one queued, the save dialog is cancelled.
        dialogs_.files = {file};
        if (!c.chosen.isEmpty()) dialogs_.files.push_back(c.chosen);
        if (*c.answer) dialogs_.answers = {QString::fromLatin1(c.answer)};
        dialogs_.saves.clear();
        dialogs_.asked.clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(dialogs_.asked.contains(
            "ask Do you want to set an optional custom output location for the Now Playing "
            "file?"));
        if (c.proposed) {
            ASSERT_EQ(dialogs_.saves.size(), 1u);
            const PreferencesDialogs::SaveRequest& r = dialogs_.saves.front();
            EXPECT_EQ(r.name, QString::fromLatin1(c.proposed));
            EXPECT_EQ(r.folder, logs);
            EXPECT_EQ(r.title, "Select Optional NowPlaying Output Location");
            EXPECT_EQ(r.saveCaption, "Use Cutsom Location");
            EXPECT_EQ(r.cancelCaption, "Use Default Only");
        } else {
            EXPECT_TRUE(dialogs_.saves.empty());
        }
        EXPECT_EQ(read(SettingsIds::NowPlayingCopyPlace), c.stored);
        EXPECT_FALSE(read(SettingsIds::NowPlayingTemplate).isEmpty());
        EXPECT_FALSE(page().sheetVisible());
        // The same box serves each case, so it must end unticked, or the next case's first click
        // would untick it instead of asking.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(read(SettingsIds::NowPlayingCopyPlace).isEmpty());
        EXPECT_TRUE(read(SettingsIds::NowPlayingTemplate).isEmpty());
        EXPECT_TRUE(PlayLog::instance().outputs().templateNowPlaying.isEmpty());
    }
    encodedecode::setLogsFolder(QString());
}

TEST_F(LoggingPageTest, IgnoredCategoriesChangeOnlyByAChoice) {
    put(SettingsIds::LoggingExcludedCategories, "Ads");
    QPushButton* set = page().logExcludeCategoriesSet();
    EXPECT_EQ(page().loggingExcludeCategories()->toPlainText(), "Ads");
    // This entry makes the category chooser answer as cancelled, which must not be stored as a
    // category name.
    dialogs_.categories = {"*cancel"};
    set->click();
    EXPECT_EQ(read(SettingsIds::LoggingExcludedCategories), "Ads");
    // Without admin mode the button changes nothing.
    ui_.adminMode = false;
    set->click();
    EXPECT_EQ(read(SettingsIds::LoggingExcludedCategories), "Ads");
    ui_.adminMode = true;
    dialogs_.categories = {"Ads/Station IDs"};
    set->click();
    EXPECT_EQ(read(SettingsIds::LoggingExcludedCategories), "Ads/Station IDs");
    EXPECT_EQ(page().loggingExcludeCategories()->toPlainText(), "Ads/Station IDs");
}

TEST_F(LoggingPageTest, TheSenderReadsThePageAndCanSwitchItOff) {
    page().LoggingShoutcastUpdate()->setChecked(true);
    page().SendToURLMode()->setCurrentText("Icecast");
    // No focus-out follows, so this text is in the field but not in the settings. The source that
    // the seam gives while the page exists has to read the field itself.
    page().LoggingShoutcastURL()->setPlainText("typed, not left yet");
    page().LoggingShoutcastUsername()->setText("a,b");
    const serverlog::ServerLoggingSettings s = Seam<ServerLoggingSource>::get().settings();
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.modeText, "Icecast");
    EXPECT_EQ(s.templateText, "typed, not left yet");
    EXPECT_EQ(s.users, "a,b");
    // Icecast hides the Get/Post menu, but the method is still reported, here as the menu's
    // default.
    EXPECT_EQ(s.method, "Get");
    EXPECT_FALSE(s.preferencesVisible);
    // The sender's switch-off acts through the page: the box unticks, the controls dim and "0" is
    // stored, just as when the user unticks it.
    Seam<ServerLoggingSource>::get().switchOff();
    EXPECT_FALSE(page().LoggingShoutcastUpdate()->isChecked());
    EXPECT_FALSE(page().LoggingShoutcastURL()->isEnabled());
    EXPECT_EQ(read(SettingsIds::ServerMetadataOn), "0");
}

TEST_F(LoggingPageTest, PasswordsLiveInTheSecretServiceNeverInTheSettings) {
    const PrivateKeyring keyring;
    // A machine where the private keyring cannot start skips the test with the reason instead of
    // failing it.
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();

    // An older version's scrambled password moves into the keyring when the page is shown;
    // the field takes it once the keyring has answered.
    put(SettingsIds::ServerPassword, QString::fromLatin1(encodedecode::encode("old-secret")));
    window().showMe("Logging", false);
    QLineEdit* password = page().LoggingShoutcastPassword();
    ASSERT_TRUE(waitUntil([&] { return password->text() == "old-secret"; }, 30000));
    // The text shown must be one mask character repeated for the length of the password, ten times
    // for "old-secret".
    EXPECT_EQ(password->displayText(),
              QString(password->text().size(), password->displayText().at(0)));
    EXPECT_NE(password->displayText(), "old-secret");
    EXPECT_TRUE(read(SettingsIds::ServerPassword).isEmpty());

    password->setText("first,second");
    emit password->editingFinished();
    // Both sources must give the new password at once, before the keyring thread has been waited
    // for.
    EXPECT_EQ(ServerLoggingSourceDefaults().passwords().value_or("<none>"), "first,second");
    EXPECT_EQ(Seam<ServerLoggingSource>::get().passwords().value_or("<none>"), "first,second");
    // serverPasswords() below is compared with what the keyring holds, so the queued write has to
    // finish first.
    ASSERT_TRUE(platform::keyringthread::settle(10000));
    EXPECT_EQ(serverlog::serverPasswords(), "first,second");
    EXPECT_TRUE(read(SettingsIds::ServerPassword).isEmpty());
    EXPECT_TRUE(read(SettingsIds::LegacyServerPassword).isEmpty());
    // Typed and not left yet: stored at the quit, which waits for the keyring.
    password->setText("third");
    // No editingFinished is emitted for "third", so only the quit can store it, and no settle() is
    // needed before the next check.
    window().storeFieldsAtQuit();
    EXPECT_EQ(serverlog::serverPasswords(), "third");
    EXPECT_TRUE(ui_.alerts.isEmpty());
    // A new window reads them back from the keyring.
    window_.reset();
    // The reset destroyed the old page and its password field, so the field is fetched again
    // through page().
    window().showMe("Logging", false);
    EXPECT_TRUE(
        waitUntil([&] { return page().LoggingShoutcastPassword()->text() == "third"; }, 30000));
    ASSERT_TRUE(serverlog::setServerPasswords(QString()));
}

}  // namespace
