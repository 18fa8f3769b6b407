#include "preferences/EventsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>

#include "app/menus/MenuMainWindow.h"
#include "controls/MenuChoice.h"
#include "controls/PadHotKeys.h"
#include "controls/ZuBevelButton.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuListboxBasic.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/EventDayOccurrences.h"
#include "events/EventListOrder.h"
#include "events/EventOptionsMenu.h"
#include "events/editor/EventEditorOpener.h"
#include "events/editor/MusicAppDropRecord.h"
#include "events/editor/NewEventMenu.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventFlags.h"
#include "library/events/EventsList.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesDialogs.h"
#include "tools/ImportProgress.h"
#include "tools/WindowEffects.h"

namespace prefs {

namespace {

constexpr AnchorLayout::Locks kRB = AnchorLayout::Right | AnchorLayout::Bottom;
constexpr AnchorLayout::Locks kLB = AnchorLayout::Left | AnchorLayout::Bottom;

// The drags the list takes from outside: the program's track lists and file managers.
const QStringList kDropTypes = {QStringLiteral("song"), QStringLiteral("play"),
                                QStringLiteral("plst"), QStringLiteral("avpl"),
                                QStringLiteral("itun"), QStringLiteral("path")};

QPushButton* button(QPushButton* b, const QString& caption, bool enabled = true) {
    b->setText(caption);
    b->setEnabled(enabled);
    return b;
}

// Rows of the events list and of the day view are 20 points high: every cell asks for it, so
// that no column (the check box's among them) makes a row taller.
constexpr int kRowHeight = 20;

void setRowHeight(QTreeWidgetItem& item) {
    for (int column = 0; column < item.columnCount(); ++column)
        item.setSizeHint(column, QSize(1, kRowHeight));
}

// The day view's switch (push-on/push-off) and its plain Today and day-step buttons.
ZuBevelButton* bevel(ZuBevelButton* b, const QString& caption, bool checkable, bool visible) {
    b->setText(caption);
    b->setPushStyle(checkable ? 1 : 0);
    b->setFont(smallSystemFont());
    b->setVisible(visible);
    return b;
}

}  // namespace

EventsPage::EventsPage(PreferencePage& page, PreferencesDialogs& dialogs, events::EventsList& list)
    : QObject(&page), dialogs_(dialogs), events_(list) {
    makeControls(page);
    connectHandlers();
    runMenu_ = [](QMenu& menu) { return menuchoice::exec(menu, QCursor::pos()); };
    // A list replaced or mended behind the page (another events list switched in, a reload,
    // the repair) is shown again at once: its rows are what the page writes back by row. The
    // view keeps its first visible row, or shows the last page of a shorter list.
    events_.setRowsReplacedViewer([page = QPointer<EventsPage>(this)] {
        if (!page) return;
        catchAll("zaRorur.EventList.Refresh", [&] {
            QTreeWidget* list = page->list_;
            const QModelIndex top = list->indexAt(QPoint(1, 1));
            page->refresh();
            if (!top.isValid() || list->topLevelItemCount() == 0) return;
            const int row = std::min(top.row(), list->topLevelItemCount() - 1);
            list->scrollToItem(list->topLevelItem(row), QAbstractItemView::PositionAtTop);
        });
    });
}

bool EventsPage::showsCurrentRows() {
    if (shownRevision_ == events_.revision() &&
        list_->topLevelItemCount() == int(events_.rows().size()))
        return true;
    refresh();
    return false;
}

void EventsPage::makeControls(PreferencePage& page) {
    enable_ = page.make<QCheckBox>("EventsEnable", {20, 20, 167, 20});
    enable_->setText(TR::TRPlaylistEventsOn());
    list_ = page.make<ZuListboxBasicOf<QTreeWidget>>("EventList", {20, 84, 556, 274}, kLTRB);
    list_->setColumnCount(6);
    list_->setHeaderLabels({TR::TRTime(), TR::TREvent(), TR::TROptions(), {}, {}, {}});
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setColumnWidth(0, 165);
    list_->setColumnWidth(2, 80);
    // The hidden columns carry the event's further fields; column 1 takes what is left.
    for (int column : {3, 4, 5}) list_->setColumnHidden(column, true);
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->setUniformRowHeights(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cells are edited in place on a double click only; the list sees no printable keys.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->installEventFilter(this);
    delete_ =
        button(page.make<QPushButton>("delEvent", {121, 370, 72, 20}, kLB), TR::TRDelete(), false);
    open_ = button(page.make<QPushButton>("OpenList", {320, 370, 72, 20}, kRB), TR::TROpen_ell());
    append_ =
        button(page.make<QPushButton>("AppendList", {404, 370, 81, 20}, kRB), TR::TRAppend_ell());
    save_ =
        button(page.make<QPushButton>("SaveEvents", {497, 370, 79, 20}, kRB), TR::TRSaveAs_ell());
    fileName_ = page.make<QLabel>("eventsfilenamedisplay", {203, 52, 372, 20},
                                  AnchorLayout::Right | AnchorLayout::Top);
    fileName_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The day and week viewer, shown in the list's place while the day view is on.
    week_ = page.make<ZuListboxBasicOf<QTreeWidget>>("weekviewer", {304, 130, 285, 134}, kLTRB);
    week_->setColumnCount(5);
    week_->setHeaderLabels({TR::TRTime(), TR::TREventTime(), TR::TREvent(), TR::TROptions(), {}});
    week_->setRootIsDecorated(false);
    week_->setAlternatingRowColors(true);
    week_->setColumnWidth(0, 85);
    week_->setColumnWidth(1, 140);
    week_->setColumnWidth(3, 80);
    week_->setColumnHidden(4, true);
    week_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    week_->setUniformRowHeights(true);
    week_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    week_->setVisible(false);
    week_->setSelectionMode(QAbstractItemView::NoSelection);
    week_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    week_->setSortingEnabled(false);
    week_->installEventFilter(this);
    dayView_ = bevel(page.make<ZuBevelButton>("eventsDayView", {20, 52, 68, 22}), TR::TRDayView(),
                     true, true);
    dayToday_ = bevel(page.make<ZuBevelButton>("eventsDayViewToday", {114, 52, 51, 22}),
                      TR::TRToday(), false, false);
    dayDate_ = page.make<QLabel>("eventsDayViewDate", {201, 52, 207, 20},
                                 AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
    dayDate_->setFont(smallSystemFont());
    dayDate_->setVisible(false);
    dayLeft_ = bevel(page.make<ZuBevelButton>("eventsDayViewLeftButton", {87, 52, 28, 22}),
                     QStringLiteral("◀"), false, false);
    dayRight_ = bevel(page.make<ZuBevelButton>("eventsDayViewRightButton", {164, 52, 28, 22}),
                      QStringLiteral("▶"), false, false);
    // Rows are reordered by dragging; tracks dropped from the program's lists or files make
    // Insert Track events.
    list_->setDragDropMode(QAbstractItemView::DragDrop);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setDragEnabled(true);
    list_->viewport()->setAcceptDrops(true);
    list_->viewport()->installEventFilter(this);
    list_->header()->setSectionsClickable(true);
    newEvent_ =
        button(page.make<QPushButton>("NewEvent", {20, 370, 89, 20}, kLB), TR::TRNewEvent());
    link_ = page.make<QCheckBox>("EventsLinkToPlaylistStart", {191, 20, 387, 20});
    link_->setText(TR::TRPlaylistStart_StopTogglesEventsOn_Off());
}

void EventsPage::connectHandlers() {
    // The page's handlers (the list's, the switches', the buttons') have no catch-all of their
    // own: a failure ends the handler and is reported as an unhandled one. The day view's two
    // operations report under their own names.
    connect(enable_, &QCheckBox::toggled, this,
            [this] { catchAll("App.UnhandledException", [&] { EventsEnable_Action(); }); });
    connect(link_, &QCheckBox::toggled, this, [this] {
        catchAll("App.UnhandledException", [&] {
            store(onOff(link_->isChecked()), SettingsIds::EventsLinkedToPlaylistStart);
        });
    });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        catchAll("App.UnhandledException", [&] {
            delete_->setEnabled(!list_->selectedItems().isEmpty());
            focusListUnlessEditing();
        });
    });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column > 1) return;
        catchAll("App.UnhandledException",
                 [&] { EventList_CellAction(list_->indexOfTopLevelItem(item)); });
    });
    connect(list_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 2) return;
        catchAll("App.UnhandledException",
                 [&] { EventList_OptionsClick(list_->indexOfTopLevelItem(item)); });
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int column) {
                catchAll("App.UnhandledException",
                         [&] { EventList_DoubleClick(list_->indexOfTopLevelItem(item), column); });
            });
    // New Event asks for the kind of action and opens the event editor, which adds the row.
    connect(newEvent_, &QPushButton::pressed, this,
            [this] { catchAll("App.UnhandledException", [&] { NewEvent_MouseDown(); }); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        catchAll("App.UnhandledException", [&] { EventList_HeaderPressed(column); });
    });
    // A drag within the list takes the rows out and puts them in at the drop place: once it
    // is done, the events list follows.
    connect(list_->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (filling_ || reorderQueued_) return;
        reorderQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                reorderQueued_ = false;
                catchAll("App.UnhandledException", [&] { EventList_RowsReordered(); });
            },
            Qt::QueuedConnection);
    });
    connect(dayView_, &ZuBevelButton::Action, this, [this] { EventsDayViewAction(); });
    connect(dayLeft_, &ZuBevelButton::Action, this, [this] { WeekViewerDisplay(-1); });
    connect(dayToday_, &ZuBevelButton::Action, this, [this] { WeekViewerDisplay(0); });
    connect(dayRight_, &ZuBevelButton::Action, this, [this] { WeekViewerDisplay(1); });
    connect(delete_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [&] { delEvent_Action(); }); });
    connect(open_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [&] { loadList(false); }); });
    connect(append_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [&] { loadList(true); }); });
    connect(save_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [&] { SaveEvents_Action(); }); });
}

void EventsPage::loadStoredSettings(bool eventsOn) {
    {
        const QSignalBlocker quiet(link_);
        link_->setChecked(stored(SettingsIds::EventsLinkedToPlaylistStart) == QLatin1String("1"));
    }
    followSwitch(eventsOn);
    refresh();
}

void EventsPage::followSwitch(bool on) { enable_->setChecked(on); }

void EventsPage::refresh() {
    shownRevision_ = events_.revision();
    filling_ = true;
    list_->clear();
    for (const events::EventRow& row : events_.rows()) {
        auto* item = new QTreeWidgetItem(
            {row.time, row.event, row.options, row.spare3, row.predownload, row.spare5});
        // A row is dragged between rows, never into one.
        item->setFlags(
            (item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled) &
            ~Qt::ItemIsDropEnabled);
        item->setData(0, Qt::UserRole, qulonglong(list_->topLevelItemCount()));
        item->setCheckState(0, row.enabled ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(2, events::EventOptionsMenu::help(row.options));
        setRowHeight(*item);
        list_->addTopLevelItem(item);
    }
    filling_ = false;
    delete_->setEnabled(false);
    // The program's own copy of the list is named nowhere.
    fileName_->setText(events::eventsFileLabel(events_.eventsFile()));
}

void EventsPage::showAddedEvent(int row) {
    showsCurrentRows();
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item) return;
    list_->scrollToItem(item);
    list_->clearSelection();
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->window()->raise();
    list_->window()->activateWindow();
    list_->setFocus();
}

void EventsPage::EventsEnable_Action() {
    // The main window's switch shows, stores and applies it; unchanged it does nothing.
    Seam<AutomationSwitches>::get().setEventsEnable(enable_->isChecked());
}

void EventsPage::EventList_CellAction(int row) {
    if (!showsCurrentRows()) return;
    if (row < 0 || row >= int(events_.rows().size())) return;
    QTreeWidgetItem* item = list_->topLevelItem(row);
    events::EventRow& event = events_.rows()[size_t(row)];
    event.enabled = item->checkState(0) == Qt::Checked;
    // A cell never holds a line break or a TAB: the file would split the row.
    const QString time = events::cleanCell(item->text(0));
    // A time typed in that the events can never read would leave the event silently never
    // running: the cell keeps the time it had, and the operator is told.
    const bool timeRefused = time != event.time && !events::EventDueTest::readable(time);
    if (!timeRefused) event.time = time;
    event.event = events::cleanCell(item->text(1));
    if (item->text(0) != event.time || item->text(1) != event.event) {
        const QSignalBlocker quiet(list_);
        item->setText(0, event.time);
        item->setText(1, event.event);
    }
    events_.eventsSave();
    if (timeRefused)
        Seam<encodedecode::AlertService>::get().dialog(TR::TRPleaseSetATimeAnd_orDate_());
}

void EventsPage::EventList_DoubleClick(int row, int column) {
    if (column == 2 || row < 0 || row >= list_->topLevelItemCount()) return;
    list_->editItem(list_->topLevelItem(row), column);
}

void EventsPage::EventList_OptionsClick(int row) {
    if (!showsCurrentRows()) return;
    if (row < 0 || row >= int(events_.rows().size())) return;
    events::EventRow& event = events_.rows()[size_t(row)];
    using Menu = events::EventOptionsMenu;
    const Menu options(event.time, event.event, event.options);
    QMenu menu(list_);
    const auto add = [&](Menu::Item item) {
        QAction* action = menu.addAction(Menu::text(item));
        action->setCheckable(true);
        action->setChecked(options.ticked(item));
        action->setEnabled(options.enabled(item));
        action->setData(int(item));
    };
    add(Menu::Default);
    menu.addSeparator();
    add(Menu::Interrupt);
    add(Menu::Priority);
    menu.addSeparator();
    add(Menu::Resume);
    add(Menu::Block);
    const std::uint64_t shown = events_.revision();
    const QAction* chosen = runMenu_(menu);
    // A list replaced while the menu was up is not the one the choice was made for.
    if (!chosen || events_.revision() != shown) return;
    event.options = options.choose(Menu::Item(chosen->data().toInt()));
    QTreeWidgetItem* item = list_->topLevelItem(row);
    {
        const QSignalBlocker quiet(list_);
        item->setText(2, event.options);
        item->setToolTip(2, Menu::help(event.options));
    }
    events_.eventsSave();
}

void EventsPage::NewEvent_MouseDown() {
    QMenu menu(list_);
    eventeditor::fillNewEventMenu(menu);
    const QAction* chosen = runMenu_(menu);
    if (!chosen) return;
    // Events are always composed in list mode.
    leaveDayView();
    Seam<eventeditor::EventEditorOpener>::get().openEventEditor(chosen->data().toString(), -1);
    // A new row is shown and selected already; a refill would lose the selection.
    showsCurrentRows();
}

void EventsPage::EventList_HeaderPressed(int column) {
    // A press on the sort column turns its direction, on another column sorts by it upwards;
    // the file keeps the order shown.
    if (column == sortColumn_)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        sortOrder_ = Qt::AscendingOrder;
    sortColumn_ = column;
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    // The sort works on copies of the cells and puts the rows in their new order at the end:
    // the main loop runs during a long sort, and its event passes walk the rows meanwhile.
    std::vector<events::EventRow>& rows = events_.rows();
    const std::uint64_t revision = events_.revision();
    std::vector<QString> cells;
    cells.reserve(rows.size());
    for (const events::EventRow& row : rows)
        cells.push_back(column == 0 ? row.time : column == 1 ? row.event : row.options);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    static std::uint64_t timeComparisons = 0;  // counted for the program's life
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        std::optional<int> result;
        if (column == 0) {
            // Playback goes on during a long sort: one main-loop pass every 100 comparisons.
            if (++timeComparisons % 100 == 0) Seam<MenuMainWindow>::get().mainloop();
            result = events::compareTimeCells(cells[a], cells[b]);
        }
        const int r = result ? *result : cells[a].compare(cells[b], Qt::CaseInsensitive);
        return ascending ? r < 0 : r > 0;
    });
    // A list replaced in the meantime (an event switched lists) keeps its own order.
    if (events_.revision() == revision && rows.size() == order.size()) {
        std::vector<events::EventRow> sorted;
        sorted.reserve(rows.size());
        for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
        rows = std::move(sorted);
    }
    refresh();
    list_->header()->setSortIndicator(column, sortOrder_);
    list_->header()->setSortIndicatorShown(true);
}

void EventsPage::EventList_RowsReordered() {
    if (shownRevision_ != events_.revision()) return refresh();
    // The rows follow the items' new order; the next save writes it.
    std::vector<events::EventRow> ordered;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const auto from = list_->topLevelItem(i)->data(0, Qt::UserRole).toULongLong();
        if (from < events_.rows().size()) ordered.push_back(events_.rows()[from]);
    }
    if (ordered.size() != events_.rows().size()) return;
    events_.rows() = std::move(ordered);
    // The hidden spare column becomes the sort column: no shown column claims the order.
    sortColumn_ = 5;
    sortOrder_ = Qt::AscendingOrder;
    list_->header()->setSortIndicatorShown(false);
    refresh();
}

bool EventsPage::EventList_DropObject(const QMimeData& data) {
    std::int64_t record = 0;
    const std::int64_t count = zuDbMod::hasZuData() ? zuDbMod::zuData().recordCount() : 0;
    for (const char* type : {"song", "play", "plst", "avpl"})
        if (const auto found = ZuListDrag::record(data, QLatin1String(type), count))
            record = *found;
    const QString itun = QStringLiteral("itun");
    const bool fromMusicApp = ZuListDrag::carries(data, itun) && zuDbMod::hasZuData();
    if (fromMusicApp)
        record = eventeditor::musicAppDropRecord(data.data(ZuListDrag::mimeType(itun)));
    const QList<QString> files = ZuListDrag::localFiles(data);
    if (!files.isEmpty() && zuDbMod::hasZuData()) {
        record = zuDbMod::zuData().resolvePlaylistRecord({}, files.first(), {}, true, true, false);
        Seam<ImportProgress>::get().hideme();
        if (record < 1)
            Seam<encodedecode::AlertService>::get().dialog(
                TR::TRCouldNotFindTheFile() + QStringLiteral(" \u201C") +
                QFileInfo(files.first()).fileName() + QStringLiteral("\u201D."));
    }
    if (record >= 1) {
        Seam<eventeditor::EventEditorOpener>::get().openEventEditor(TR::TRInsertTrack(), record);
        showsCurrentRows();
    }
    list_->setFocus();
    return record >= 1 || fromMusicApp || !files.isEmpty();
}

void EventsPage::focusListUnlessEditing() {
    // An in-place editor is a child of the list that holds the focus.
    const QWidget* focused = QApplication::focusWidget();
    if (focused && focused != list_ && list_->isAncestorOf(focused)) return;
    list_->setFocus();
}

void EventsPage::leaveDayView() {
    if (!dayView_->value()) return;
    dayView_->setValue(false);
    EventsDayViewAction();
}

// Both operations report their own failures, under their own names, wherever they are called
// from: the buttons, the new-event menu, the page's switch to the list.
void EventsPage::EventsDayViewAction() {
    catchAll("zaRorur.EventsDayViewAction", [&] { showDayView(dayView_->value()); });
}

void EventsPage::showDayView(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{delete_, open_, append_, save_, fileName_})
        w->setVisible(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{dayDate_, dayLeft_, dayRight_, dayToday_})
        w->setVisible(on);
    if (on) {
        week_->setGeometry(list_->geometry());
        week_->setVisible(true);
        list_->setVisible(false);
        WeekViewerDisplay(-69);
    } else {
        list_->setGeometry(week_->geometry());
        list_->setVisible(true);
        week_->setVisible(false);
    }
}

void EventsPage::WeekViewerDisplay(int step) {
    catchAll("zaRorur.WeekViewerDisplay", [&] { rebuildDayView(step); });
}

void EventsPage::rebuildDayView(int step) {
    week_->clear();
    const QDateTime now = platform::currentDateTime();
    if (!shownDay_ || step == 0) shownDay_ = now;
    if (step == 1 || step == -1) shownDay_ = shownDay_->addSecs(86400 * step);
    const QDate day = shownDay_->date();
    dayToday_->setEnabled(day != now.date());
    const QLocale locale;
    dayDate_->setText(locale.toString(day, QLocale::LongFormat));
    // Rows go in as they are found and are put in time order by their hidden key at the end;
    // a failure part-way leaves those found so far, unsorted.
    events::addDayOccurrences(events_.rows(), day, [&](const events::DayOccurrence& o) {
        const events::EventRow& row = events_.rows()[o.row];
        // Hours and minutes, or with seconds the long form without its time-zone name.
        const QString time = o.shortForm
                                 ? locale.toString(o.at.time(), QLocale::ShortFormat)
                                 : locale.toString(o.at.time(), events::longTimeForm(locale));
        auto* item = new QTreeWidgetItem({time, row.time, row.event, row.options,
                                          o.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        setRowHeight(*item);
        week_->addTopLevelItem(item);
    });
    week_->sortItems(4, Qt::AscendingOrder);
    week_->scrollToTop();
}

void EventsPage::pasteRow() {
    const QStringList fields = QApplication::clipboard()->text().split(QLatin1Char('\t'));
    if (fields.size() != 6) return;
    int at = 0;
    for (QTreeWidgetItem* item : list_->selectedItems()) {
        const int row = list_->indexOfTopLevelItem(item) + 1;
        at = at == 0 ? row : std::min(at, row);
    }
    events::EventRow row;
    row.enabled = false;
    row.time = events::cleanCell(fields[0]);
    row.event = events::cleanCell(fields[1]);
    row.options = events::cleanCell(fields[2]);
    row.spare3 = events::cleanCell(fields[3]);
    row.predownload = events::cleanCell(fields[4]);
    row.spare5 = events::cleanCell(fields[5]);
    at = std::min<int>(at, int(events_.rows().size()));
    events_.rows().insert(events_.rows().begin() + at, row);
    // Not saved yet: the next change of the list writes it.
    refresh();
    list_->setCurrentItem(list_->topLevelItem(at));
}

bool EventsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        // Drops from outside the list: tracks of the program's lists and files.
        auto* drop = dynamic_cast<QDropEvent*>(event);
        if (!drop || drop->source() == list_) return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            const bool ours = !ZuListDrag::acceptedType(*drop->mimeData(), kDropTypes).isEmpty();
            if (ours) drop->acceptProposedAction();
            return ours;
        }
        if (event->type() != QEvent::Drop) return false;
        bool handled = false;
        catchAll("App.UnhandledException",
                 [&] { handled = EventList_DropObject(*drop->mimeData()); });
        if (handled) drop->acceptProposedAction();
        return handled;
    }
    if (watched == list_ && event->type() == QEvent::MouseButtonPress) {
        // A click in the list brings the window forward and gives the list the keyboard.
        catchAll("App.UnhandledException", [&] {
            list_->window()->raise();
            list_->window()->activateWindow();
            focusListUnlessEditing();
        });
        return false;
    }
    // With the grave accent key held a key is a pad's, in either list, before anything else.
    if ((watched == list_ || watched == week_) && event->type() == QEvent::KeyPress &&
        catchAll(
            "App.UnhandledException",
            [&] { return padhotkeys::played(*static_cast<QKeyEvent*>(event)); }, false))
        return true;
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    bool consumed = false;
    catchAll("App.UnhandledException", [&] {
        const bool command = key->modifiers() & Qt::ControlModifier;
        if (command && key->key() == Qt::Key_A) {
            list_->selectAll();
            consumed = true;
        } else if (command && key->key() == Qt::Key_V) {
            pasteRow();
            consumed = true;
        } else if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            delEvent_Action();
            consumed = true;
        } else {
            const QString text = key->text();
            consumed = !text.isEmpty() && text.front().unicode() > 31 && text.front() != QChar(127);
        }
    });
    return consumed;
}

void EventsPage::delEvent_Action() {
    if (!showsCurrentRows()) return;
    std::vector<int> rows;
    for (QTreeWidgetItem* item : list_->selectedItems())
        rows.push_back(list_->indexOfTopLevelItem(item));
    // From the bottom up, so that the rows above keep their places.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        if (row >= 0 && row < int(events_.rows().size()))
            events_.rows().erase(events_.rows().begin() + row);
    events_.eventsSave();
    refresh();
}

void EventsPage::loadList(bool append) {
    const QString file = dialogs_.chooseList(list_->window(), QStringLiteral("events"),
                                             append ? TR::TRAppend() : TR::TROpen());
    if (file.isEmpty()) return;
    events_.eventsLoad(file, append);
    // Appended rows belong to the list in use, which is saved with them.
    if (append) events_.eventsSave();
    refresh();
}

void EventsPage::SaveEvents_Action() {
    // The current file's name as the label and the save window's list show it; accepted as
    // suggested, it saves to that file, in the Events folder or not.
    const bool named = !fileName_->text().isEmpty();
    const QFileInfo current = events_.eventsFile();
    const QString proposed =
        named ? events::eventsDisplayName(current) : QStringLiteral("My Playlist Events");
    const QString file = dialogs_.saveListAs(list_->window(), QStringLiteral("events"), proposed,
                                             named ? current.absoluteFilePath() : QString());
    if (file.isEmpty()) return;
    events_.eventsSave(file);
    refresh();
}

}  // namespace prefs
