#pragma once
// The preferences window `zaRorur`: one page panel `TabPanel1` of eight pages chosen from a
// toolbar (Playback, Devices, Views, Events, Scheduler, Rules, Logging, Advanced). It is made
// once and lives until the program quits; closing it only hides it. It opens at a page
// through `showMe`, behind the administration gate. The window can be resized on the Events
// and Scheduler pages only; every other page has the designed 596 by 406 points.
//
// The Playback and Devices pages are containers that the output settings fill.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/Seam.h"
#include "preferences/PreferencesSwitchesView.h"
#include "preferences/PreferencesToolbar.h"

class QActionGroup;
class QLabel;
class QMenuBar;
class QStackedWidget;
class QToolBar;
class PreferencesDialogs;

namespace events {
class EventsList;
}

namespace prefs {

class AdvancedPage;
class EventsPage;
class LoggingPage;
class PreferencePage;
class RulesPage;
class SchedulerPage;
class ViewsPage;

// The pages by panel value (the page number less one).
enum class Page { Advanced, Views, Playback, Devices, Events, Scheduler, Rules, Logging };
inline constexpr int kPageCount = 8;
// The page's shown title ("Advanced", "Views", ...), in the user's language.
QString pageTitle(Page page);

class PreferencesWindow final : public QWidget, public PreferencesSwitchesView {
  public:
    PreferencesWindow(PreferencesDialogs& dialogs, events::EventsList& eventsList);
    ~PreferencesWindow() override;

    // Shows the page named by its title (empty: Playback). With toggle, asking for Playback
    // while the window is shown hides it. A refused administration login shows nothing; an
    // unknown title shows the window at the page it had.
    void showMe(const QString& page, bool toggle);
    // The program quits: the texts of the fields are stored once more and the media keys stop
    // acting.
    void storeFieldsAtQuit();
    // The window's close path as the program ends: the events list goes to its file and the
    // fields are stored, with no question (the main window's close request asked about the
    // schedule; the run cannot go on by now), and the window hides.
    void closeForQuit();
    // Whether Option (Alt) is held now; the keyboard's own state unless a test sets it.
    void setOptionKeyProbeForTesting(std::function<bool()> probe) { optionKey_ = std::move(probe); }
    // Whether Shift, Control and Option are all held now (the Scheduler page's sample rows).
    void setSampleKeysProbeForTesting(std::function<bool()> probe) {
        sampleKeys_ = std::move(probe);
    }

    QStackedWidget* TabPanel1() const { return panel_; }
    PreferencesToolbar* toolbar() const { return t_; }
    // A page's container by its title ("Playback", "Devices", ...); null for none.
    QWidget* pageWidget(const QString& title) const;
    Page currentPage() const;
    // Member `index` of the label array `stext`; null for an index not in use.
    QLabel* stext(int index) const;

    AdvancedPage& advanced() const { return *advanced_; }
    ViewsPage& views() const { return *views_; }
    EventsPage& eventsPage() const { return *events_; }
    SchedulerPage& scheduler() const { return *scheduler_; }
    RulesPage& rules() const { return *rules_; }
    LoggingPage& logging() const { return *logging_; }

    // The switches changed in the main window (installed while the window lives).
    void eventsEnableChanged(bool on) override;
    void rulesEnabledChanged(bool on) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void saveEventsList();
    void makeToolbar();
    // The height above the page panel: the menu bar, then the toolbar.
    int chromeHeight() const;
    void makePages(PreferencesDialogs& dialogs, events::EventsList& eventsList);
    void loadStoredSettings();
    void registerMenuItems();
    void TabPanel1_Change();
    void setResizable(bool resizable);
    static void hideAuxiliaryWindows();
    // Faded out and hidden (the close box, Escape, Ctrl+., File > Close Window, the toggle).
    void fadeOut();
    // One of the pages' own handlers shows a sheet over the window.
    bool sheetVisible() const;

    PreferencesToolbar* t_ = nullptr;
    QMenuBar* menuBar_ = nullptr;  // the application's menus, shown in this window too
    QActionGroup* pageActions_ = nullptr;
    QStackedWidget* panel_ = nullptr;
    std::array<PreferencePage*, kPageCount> pages_{};
    AdvancedPage* advanced_ = nullptr;
    ViewsPage* views_ = nullptr;
    EventsPage* events_ = nullptr;
    SchedulerPage* scheduler_ = nullptr;
    RulesPage* rules_ = nullptr;
    LoggingPage* logging_ = nullptr;
    bool grownPageShown_ = false;  // the Events or Scheduler page has been shown
    std::function<bool()> optionKey_;
    std::function<bool()> sampleKeys_;
};

}  // namespace prefs
