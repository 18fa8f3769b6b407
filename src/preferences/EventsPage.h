#pragma once
// The Events page: the switch of scheduled events, the events list the event engine works
// through (time, event, options and three hidden columns), and the buttons that delete
// events and open, append and save events lists. The switch lives in the main window
// (AutomationSwitches): the page sets it and follows it. New Event opens the main window's
// event editor; the day and week viewer is made here, what it shows is the event list's.
#include <QObject>
#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QLabel;
class QPushButton;
class QTreeWidget;
class PreferencesDialogs;

namespace events {
class EventsList;
}

namespace prefs {

class PreferencePage;

class EventsPage final : public QObject {
  public:
    EventsPage(PreferencePage& page, PreferencesDialogs& dialogs, events::EventsList& list);

    // The stored settings and the list as it stands; the switch's present state.
    void loadStoredSettings(bool eventsOn);
    void followSwitch(bool on);
    // Fills the list from the events list in memory and names its file.
    void refresh();

    QCheckBox* EventsEnable() const { return enable_; }
    QTreeWidget* EventList() const { return list_; }
    QPushButton* delEvent() const { return delete_; }
    QPushButton* NewEvent() const { return newEvent_; }
    QPushButton* OpenList() const { return open_; }
    QPushButton* AppendList() const { return append_; }
    QPushButton* SaveEvents() const { return save_; }
    QLabel* eventsfilenamedisplay() const { return fileName_; }
    QTreeWidget* weekviewer() const { return week_; }
    QCheckBox* EventsLinkToPlaylistStart() const { return link_; }

    // Shows a pop-up menu and gives the chosen action (tests answer for the operator).
    using MenuRunner = std::function<QAction*(QMenu&)>;
    void setMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

    // The list's keys: select all, paste, delete; printable keys never reach the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeControls(PreferencePage& page);
    void connectHandlers();
    void EventsEnable_Action();
    void EventList_CellAction(int row);
    void EventList_OptionsClick(int row);
    void EventList_DoubleClick(int row, int column);
    void pasteRow();
    void delEvent_Action();
    void loadList(bool append);
    void SaveEvents_Action();

    PreferencesDialogs& dialogs_;
    events::EventsList& events_;
    QCheckBox* enable_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* newEvent_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* append_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* fileName_ = nullptr;
    QTreeWidget* week_ = nullptr;
    QCheckBox* link_ = nullptr;
    bool filling_ = false;
    MenuRunner runMenu_;
};

}  // namespace prefs
