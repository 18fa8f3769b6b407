#include "preferences/EventsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "app/menus/MenuMainWindow.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/EventOptionsMenu.h"
#include "library/events/EventFlags.h"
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

QToolButton* bevel(QToolButton* b, const QString& caption, bool checkable, bool visible) {
    b->setText(caption);
    b->setCheckable(checkable);
    b->setFont(smallSystemFont());
    b->setVisible(visible);
    return b;
}

}  // namespace

EventsPage::EventsPage(PreferencePage& page, PreferencesDialogs& dialogs, events::EventsList& list)
    : QObject(&page), dialogs_(dialogs), events_(list) {
    makeControls(page);
    connectHandlers();
    runMenu_ = [](QMenu& menu) { return menu.exec(QCursor::pos()); };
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
    bevel(page.make<QToolButton>("eventsDayView", {20, 52, 68, 22}), TR::TRDayView(), true, true);
    bevel(page.make<QToolButton>("eventsDayViewToday", {114, 52, 51, 22}), TR::TRToday(), false,
          false);
    page.make<QLabel>("eventsDayViewDate", {201, 52, 207, 20},
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right)
        ->setFont(smallSystemFont());
    bevel(page.make<QToolButton>("eventsDayViewLeftButton", {87, 52, 28, 22}), QStringLiteral("◀"),
          false, false);
    bevel(page.make<QToolButton>("eventsDayViewRightButton", {164, 52, 28, 22}),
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
        if (filling_ || column > 1) return;
        catchAll("zaRorur.EventList.CellAction",
                 [&] { EventList_CellAction(list_->indexOfTopLevelItem(item)); });
    });
    connect(list_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 2) return;
        catchAll("zaRorur.EventList.CellClick",
                 [&] { EventList_OptionsClick(list_->indexOfTopLevelItem(item)); });
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int column) {
                catchAll("zaRorur.EventList.DoubleClick",
                         [&] { EventList_DoubleClick(list_->indexOfTopLevelItem(item), column); });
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
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        item->setCheckState(0, row.enabled ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(2, events::EventOptionsMenu::help(row.options));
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
    QTreeWidgetItem* item = list_->topLevelItem(row);
    events::EventRow& event = events_.rows()[size_t(row)];
    event.enabled = item->checkState(0) == Qt::Checked;
    // A cell never holds a line break or a TAB: the file would split the row.
    event.time = events::cleanCell(item->text(0));
    event.event = events::cleanCell(item->text(1));
    if (item->text(0) != event.time || item->text(1) != event.event) {
        const QSignalBlocker quiet(list_);
        item->setText(0, event.time);
        item->setText(1, event.event);
    }
    events_.eventsSave();
}

void EventsPage::EventList_DoubleClick(int row, int column) {
    if (column == 2 || row < 0 || row >= list_->topLevelItemCount()) return;
    list_->editItem(list_->topLevelItem(row), column);
}

void EventsPage::EventList_OptionsClick(int row) {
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
    const QAction* chosen = runMenu_(menu);
    if (!chosen) return;
    event.options = options.choose(Menu::Item(chosen->data().toInt()));
    QTreeWidgetItem* item = list_->topLevelItem(row);
    {
        const QSignalBlocker quiet(list_);
        item->setText(2, event.options);
        item->setToolTip(2, Menu::help(event.options));
    }
    events_.eventsSave();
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
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    bool consumed = false;
    catchAll("zaRorur.EventList.KeyDown", [&] {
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
