/*
 * Tests set plain fields on the doubles, run the enabling pass or trigger an item, then compare
 * the recorded calls and the resulting state. The two seams put the doubles in place of the real
 * main window and automation switches for as long as the fixture lives. A test class derives from
 * the fixture and from the gtest base.
 */
#pragma once
// A menu bar of its own for each test, with the front window chosen by the test, and a
// double of the main window that records the commands it receives.
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "platform/Seam.h"

class MainWindowDouble : public MenuMainWindowDefaults {
  public:
    QWidget* window() override { return shown; }
    bool playlistStarted() override { return started; }
    int playlistCueCount() override { return cueCount; }
    void playstart_click() override {
        calls << QStringLiteral("playstart_click");
        // Stopping works at any cue count, but starting needs rows left: stopped with cueCount 0
        // stays stopped, though the call is still recorded.
        if (started || cueCount > 0) started = !started;
    }
    void segway_clicked() override { calls << QStringLiteral("segway_clicked"); }
    void autoseg_click() override { calls << QStringLiteral("autoseg_click"); }
    void addrnd() override { calls << QStringLiteral("addrnd"); }
    void PlayPauseBreak() override { calls << QStringLiteral("PlayPauseBreak"); }
    void rewind_click() override { calls << QStringLiteral("rewind_click"); }
    void fastforward_click() override { calls << QStringLiteral("fastforward_click"); }
    void playcurend_click() override { calls << QStringLiteral("playcurend_click"); }
    void mixer_click() override { calls << QStringLiteral("mixer_click"); }
    void mainloop() override {
        ++mainloops;
        // The count is raised first, so the hook sees 1 on the first turn; calling an empty
        // std::function would throw.
        if (onMainloop) onMainloop();
    }
    void FullScreenMode(bool enter) override {
        calls << (enter ? QStringLiteral("FullScreenMode(true)")
                        : QStringLiteral("FullScreenMode(false)"));
    }

    bool started = false;
    int cueCount = 0;
    int mainloops = 0;
    std::function<void()> onMainloop;
    QWidget* shown = nullptr;
    QStringList calls;
};

class SwitchesDouble : public AutomationSwitchesDefaults {
  public:
    bool EventsEnable() override { return events; }
    void setEventsEnable(bool on) override { events = on; }
    bool RulesEnabled() override { return rules; }
    void setRulesEnabled(bool on) override { rules = on; }
    bool events = false;
    bool rules = false;
};

class MenuFixture {
  protected:
    MenuFixture() {
        // Reads front anew on each call, so a test can switch windows midway.
        menu.commands().setFrontWindowForTesting([this] { return front; });
    }
    bool enabled(const char* name) const {
        const QAction* action = menu.item(QString::fromUtf8(name));
        // A null action counts as disabled, so false alone does not prove the item exists.
        return action && action->isEnabled();
    }

    Menu menu;
    QMainWindow window;  // the main window's stand-in, front unless a test says otherwise
    QWidget* front = &window;
    MainWindowDouble mainWindow;
    SwitchesDouble switches;
    // Declared after the doubles, so the seams are destroyed before the objects they point to.
    ScopedSeam<MenuMainWindow> mainWindowSeam{&mainWindow};
    ScopedSeam<AutomationSwitches> switchesSeam{&switches};
};
