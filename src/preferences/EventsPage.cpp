#include "preferences/EventsPage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "app/menus/MenuMainWindow.h"
#include "controls/ZuBevelButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/events/EventsList.h"
#include "platform/Seam.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesDialogs.h"

namespace prefs {

namespace {

constexpr AnchorLayout::Locks kRB = AnchorLayout::Right | AnchorLayout::Bottom;
constexpr AnchorLayout::Locks kLB = AnchorLayout::Left | AnchorLayout::Bottom;

QPushButton* button(QPushButton* b, const QString& caption, bool enabled = true) {
    b->setText(caption);
    b->setEnabled(enabled);
    return b;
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
}

void EventsPage::makeControls(PreferencePage& page) {
    enable_ = page.make<QCheckBox>("EventsEnable", {20, 20, 167, 20});
    enable_->setText(TR::TRPlaylistEventsOn());
    list_ = page.make<QTreeWidget>("EventList", {20, 84, 556, 274}, kLTRB);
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
    week_ = page.make<QTreeWidget>("weekviewer", {304, 130, 285, 134}, kLTRB);
    week_->setColumnCount(5);
    week_->setHeaderLabels({TR::TRTime(), TR::TREventTime(), TR::TREvent(), TR::TROptions(), {}});
    week_->setRootIsDecorated(false);
    week_->setAlternatingRowColors(true);
    week_->setColumnWidth(0, 85);
    week_->setColumnWidth(1, 140);
    week_->setColumnWidth(3, 80);
    week_->setColumnHidden(4, true);
    week_->setVisible(false);
    bevel(page.make<ZuBevelButton>("eventsDayView", {20, 52, 68, 22}), TR::TRDayView(), true, true);
    bevel(page.make<ZuBevelButton>("eventsDayViewToday", {114, 52, 51, 22}), TR::TRToday(), false,
          false);
    page.make<QLabel>("eventsDayViewDate", {201, 52, 207, 20},
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right)
        ->setFont(smallSystemFont());
    bevel(page.make<ZuBevelButton>("eventsDayViewLeftButton", {87, 52, 28, 22}),
          QStringLiteral("◀"), false, false);
    bevel(page.make<ZuBevelButton>("eventsDayViewRightButton", {164, 52, 28, 22}),
          QStringLiteral("▶"), false, false);
    newEvent_ =
        button(page.make<QPushButton>("NewEvent", {20, 370, 89, 20}, kLB), TR::TRNewEvent());
    link_ = page.make<QCheckBox>("EventsLinkToPlaylistStart", {191, 20, 387, 20});
    link_->setText(TR::TRPlaylistStart_StopTogglesEventsOn_Off());
}

void EventsPage::connectHandlers() {
    connect(enable_, &QCheckBox::toggled, this,
            [this] { catchAll("zaRorur.EventsEnable.Action", [&] { EventsEnable_Action(); }); });
    connect(link_, &QCheckBox::toggled, this, [this] {
        catchAll("zaRorur.EventsLinkToPlaylistStart.Action", [&] {
            store(onOff(link_->isChecked()), SettingsIds::EventsLinkedToPlaylistStart);
        });
    });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        catchAll("zaRorur.EventList.Change",
                 [&] { delete_->setEnabled(!list_->selectedItems().isEmpty()); });
    });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column != 0) return;
        catchAll("zaRorur.EventList.CellAction",
                 [&] { EventList_CellAction(list_->indexOfTopLevelItem(item)); });
    });
    // New Event asks for the kind of action and opens the event editor, which adds the row.
    connect(newEvent_, &QPushButton::pressed, this, [this] {
        catchAll("zaRorur.NewEvent.MouseDown", [&] {
            Seam<MenuMainWindow>::get().showEvents();
            refresh();
        });
    });
    connect(delete_, &QPushButton::clicked, this,
            [this] { catchAll("zaRorur.delEvent.Action", [&] { delEvent_Action(); }); });
    connect(open_, &QPushButton::clicked, this,
            [this] { catchAll("zaRorur.OpenList.Action", [&] { loadList(false); }); });
    connect(append_, &QPushButton::clicked, this,
            [this] { catchAll("zaRorur.AppendList.Action", [&] { loadList(true); }); });
    connect(save_, &QPushButton::clicked, this,
            [this] { catchAll("zaRorur.SaveEvents.Action", [&] { SaveEvents_Action(); }); });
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
    filling_ = true;
    list_->clear();
    for (const events::EventRow& row : events_.rows()) {
        auto* item = new QTreeWidgetItem(
            {row.time, row.event, row.options, row.spare3, row.predownload, row.spare5});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.enabled ? Qt::Checked : Qt::Unchecked);
        list_->addTopLevelItem(item);
    }
    filling_ = false;
    delete_->setEnabled(false);
    // The program's own copy of the list is named nowhere.
    const QFileInfo file = events_.eventsFile();
    const bool ownCopy = file.fileName() == events::kDefaultEventsFile || file.fileName().isEmpty();
    fileName_->setText(ownCopy ? QString() : TR::TRFile() + QStringLiteral(": ") + file.fileName());
}

void EventsPage::EventsEnable_Action() {
    // The main window's switch shows, stores and applies it; unchanged it does nothing.
    Seam<AutomationSwitches>::get().setEventsEnable(enable_->isChecked());
}

void EventsPage::EventList_CellAction(int row) {
    if (row < 0 || row >= int(events_.rows().size())) return;
    events_.rows()[size_t(row)].enabled = list_->topLevelItem(row)->checkState(0) == Qt::Checked;
    events_.eventsSave();
}

void EventsPage::delEvent_Action() {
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
    const QString file =
        dialogs_.openFile(list_->window(), append ? TR::TRAppend_ell() : TR::TROpen_ell(),
                          events::namedEventsFolder().path());
    if (file.isEmpty()) return;
    events_.eventsLoad(file, append);
    // Appended rows belong to the list in use, which is saved with them.
    if (append) events_.eventsSave();
    refresh();
}

void EventsPage::SaveEvents_Action() {
    const QString shown = fileName_->text();
    const QString proposed =
        shown.isEmpty() ? QStringLiteral("My Playlist Events") : events_.eventsFile().fileName();
    const QString file = dialogs_.saveFile(list_->window(), TR::TRSaveAs_ell(),
                                           events::namedEventsFolder().filePath(proposed));
    if (file.isEmpty()) return;
    events_.eventsSave(file);
    refresh();
}

}  // namespace prefs
