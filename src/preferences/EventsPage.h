#pragma once
// The Events page: the switch of scheduled events, the events list the event engine works
// through (time, event, options and three hidden columns), and the buttons that delete
// events and open, append and save events lists. The switch lives in the main window
// (AutomationSwitches): the page sets it and follows it. New Event opens the main window's
// event editor; the day and week viewer is made here, what it shows is the event list's.
#include <QDateTime>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class QMimeData;
class QLabel;
class QPushButton;
class ZuBevelButton;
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
    // The event editor added this row: it is shown, scrolled to and the only one selected,
    // and the list has the keyboard focus.
    void showAddedEvent(int row);

    QCheckBox* EventsEnable() const { return enable_; }
    QTreeWidget* EventList() const { return list_; }
    events::EventsList& eventsList() const { return events_; }
    QPushButton* delEvent() const { return delete_; }
    QPushButton* NewEvent() const { return newEvent_; }
    QPushButton* OpenList() const { return open_; }
    QPushButton* AppendList() const { return append_; }
    QPushButton* SaveEvents() const { return save_; }
    QLabel* eventsfilenamedisplay() const { return fileName_; }
    QTreeWidget* weekviewer() const { return week_; }
    QCheckBox* EventsLinkToPlaylistStart() const { return link_; }
    ZuBevelButton* eventsDayView() const { return dayView_; }
    ZuBevelButton* eventsDayViewToday() const { return dayToday_; }
    ZuBevelButton* eventsDayViewLeftButton() const { return dayLeft_; }
    ZuBevelButton* eventsDayViewRightButton() const { return dayRight_; }
    QLabel* eventsDayViewDate() const { return dayDate_; }

    // The day view: the page in the mode of the Day View button; the shown day rebuilt
    // (0 today, 1 the next day, -1 the day before, other steps the same day).
    void EventsDayViewAction();
    void WeekViewerDisplay(int step);
    // The list back in place of the day view (before an event is composed).
    void leaveDayView();

    // Shows a pop-up menu and gives the chosen action (tests answer for the operator).
    using MenuRunner = std::function<QAction*(QMenu&)>;
    void setMenuRunnerForTesting(MenuRunner runner) { runMenu_ = std::move(runner); }

    // A drop from outside the list: a track of the program's lists, or a file (imported when
    // the library lacks it), opens the editor of a new Insert Track event. False: no track.
    bool EventList_DropObject(const QMimeData& data);

    // The list's keys: select all, paste, delete; printable keys never reach the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showDayView(bool on);
    void rebuildDayView(int step);
    void makeControls(PreferencePage& page);
    // Whether the items still stand for the list's rows; shows the list again when not.
    bool showsCurrentRows();
    void connectHandlers();
    void EventsEnable_Action();
    void EventList_CellAction(int row);
    void EventList_OptionsClick(int row);
    void EventList_DoubleClick(int row, int column);
    void focusListUnlessEditing();
    void pasteRow();
    void NewEvent_MouseDown();
    void EventList_HeaderPressed(int column);
    void EventList_RowsReordered();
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
    ZuBevelButton* dayView_ = nullptr;
    ZuBevelButton* dayToday_ = nullptr;
    ZuBevelButton* dayLeft_ = nullptr;
    ZuBevelButton* dayRight_ = nullptr;
    QLabel* dayDate_ = nullptr;
    std::optional<QDateTime> shownDay_;
    int sortColumn_ = -1;  // the column the rows were last sorted by; 5 after a drag
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool filling_ = false;
    bool reorderQueued_ = false;
    std::uint64_t shownRevision_ = 0;
    MenuRunner runMenu_;
};

}  // namespace prefs
