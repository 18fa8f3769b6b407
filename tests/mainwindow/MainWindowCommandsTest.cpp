// The main window's own commands on the real window: the Settings and Events buttons, the
// window's enabling of the items that follow its selection, and Preferences toggling the
// preferences window. (File > Administration Mode is the administration window's own item:
// ProgramAdminModeTest.)
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QStringList>

#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuButton.h"
#include "core/UiServices.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus/FormMainMenu.h"
#include "platform/Seam.h"
#include "support/ScopedFrontWindow.h"

namespace {

// Keeps each call as one line of text, so a single list comparison checks the page, the toggle
// flag and the number of calls.
class PreferencesDouble : public encodedecode::PreferencesServiceDefaults {
  public:
    void showMe(const QString& page, bool toggle) override {
        calls << QStringLiteral("showMe(%1,%2)").arg(page, toggle ? "true" : "false");
    }
    QStringList calls;
};

// Holds the switch in a plain bool, so a second click reads back what the first one set.
class SwitchesDouble : public AutomationSwitchesDefaults {
  public:
    bool EventsEnable() override { return events; }
    void setEventsEnable(bool on) override { events = on; }
    bool events = false;
};

class MainWindowCommands : public ::testing::Test {
  protected:
    // Registered in the constructor body, when the window, the doubles and both seams already
    // exist.
    MainWindowCommands() { formmainmenu::registerHandlers(window); }
    // Reads the state the item has now and refreshes nothing, so a test calls enableItems() first.
    bool enabled(const char* name) {
        return Menu::instance().item(QString::fromLatin1(name))->isEnabled();
    }
    form1 window;  // first: it installs its own switches, which the doubles replace
    const ScopedFrontWindow front{&window};
    PreferencesDouble preferences;
    SwitchesDouble switches;
    // The seams stand after the doubles they point to: members are destroyed in reverse order, so
    // neither seam outlives its double.
    ScopedSeam<encodedecode::PreferencesService> preferencesSeam{&preferences};
    ScopedSeam<AutomationSwitches> switchesSeam{&switches};
};

TEST_F(MainWindowCommands, SettingsAndEventsButtonsAnswerLikeTheirMenuItems) {
    emit window.settings()->MouseUp();
    Menu::instance().enableItems();
    Menu::instance().item(QStringLiteral("FilePreferences"))->trigger();
    // One entry comes from the button and one from the menu item, both with an empty page name and
    // toggle set.
    EXPECT_EQ(preferences.calls, (QStringList{"showMe(,true)", "showMe(,true)"}));
    emit window.eventsToggle()->MouseUp();
    EXPECT_TRUE(switches.events);
    emit window.eventsToggle()->MouseUp();
    EXPECT_FALSE(switches.events);
}

TEST_F(MainWindowCommands, SelectionItemsFollowTheSelectedRecord) {
    // Record 0 means no selection. The 4 further down is just a number other than 0; no such
    // record is added to the library.
    window.currentSelectedRecord = 0;
    Menu::instance().enableItems();
    for (const char* name : {"FileShowFile", "FileRemoveFile", "FileNoteRequest"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(enabled("FileCloseWindow"));
    window.currentSelectedRecord = 4;
    Menu::instance().enableItems();
    for (const char* name : {"FileShowFile", "FileRemoveFile", "FileNoteRequest"})
        EXPECT_TRUE(enabled(name)) << name;
}

}  // namespace

namespace {

TEST(ShowSelectedFile, StreamsOpenInTheBrowserAndFilesDoNot) {
    struct Case {
        const char* location;
        const char* opened;  // null: a file
    };
    // The icy scheme becomes http with port and path kept. Scheme and host come out in lower case,
    // while the path keeps its capitals, as "/Stream" shows. A plain path, a file URL and a
    // javascript URL give no address.
    const Case cases[] = {
        {"icy://radio.example:8000/live", "http://radio.example:8000/live"},
        {"ICY://radio.example/a", "http://radio.example/a"},
        {"HTTPS://Example.org/Stream", "https://example.org/Stream"},
        {"/home/dj/Music/a.mp3", nullptr},
        {"file:///home/dj/a.mp3", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const std::optional<QUrl> url =
            formmainmenu::streamAddress(QString::fromLatin1(c.location));
        if (!c.opened) {
            EXPECT_FALSE(url.has_value());
            // Leaves before the dereference below, which needs a value.
            continue;
        }
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->toString(), QString::fromLatin1(c.opened));
    }
}

}  // namespace
