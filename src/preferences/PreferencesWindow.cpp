#include "preferences/PreferencesWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/WindowKeys.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "decks/DeckKeyWindow.h"
#include "library/events/EventsList.h"
#include "platform/system/HeldKeys.h"
#include "platform/text/DeliveredKeyText.h"
#include "preferences/AdvancedPage.h"
#include "preferences/EventsPage.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesToolbar.h"
#include "preferences/RulesPage.h"
#include "preferences/SchedulerPage.h"
#include "preferences/SchedulerWindowAccess.h"
#include "preferences/stext.h"
#include "preferences/views/ViewsPage.h"
#include "tools/WindowEffects.h"

namespace prefs {

namespace {

bool resizablePage(Page page) { return page == Page::Events || page == Page::Scheduler; }

}  // namespace

QString pageTitle(Page page) {
    switch (page) {
        case Page::Advanced:
            return TR::TRAdvanced();
        case Page::Views:
            return TR::TRViews();
        case Page::Playback:
            return TR::TRPlayback();
        case Page::Devices:
            return TR::TRI_ODevices();
        case Page::Events:
            return TR::TREvents();
        case Page::Scheduler:
            return TR::TRScheduler();
        case Page::Rules:
            return TR::TRRules();
        case Page::Logging:
            return TR::TRLogs();
    }
    return {};
}

PreferencesWindow::PreferencesWindow(PreferencesDialogs& dialogs, events::EventsList& eventsList)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      optionKey_(&platform::HeldKeys::optionKey),
      // Read in this order; the first key that is up ends the test.
      sampleKeys_([] {
          return platform::HeldKeys::shiftKey() && platform::HeldKeys::controlKey() &&
                 platform::HeldKeys::optionKey();
      }) {
    setObjectName(QStringLiteral("zaRorur"));
    // The current systems name the window "Settings"; "[*]" is where the title shows the
    // Scheduler page's unsaved changes.
    setWindowTitle(TR::TRSettings() + QStringLiteral("[*]"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window carries the application's own menus (the same items, enabled alike), as
    // the main window does.
    if (Menu::exists()) {
        menuBar_ = Menu::instance().newBar(this);
        layout->setMenuBar(menuBar_);
    }
    makeToolbar();
    layout->addWidget(t_);
    panel_ = new QStackedWidget(this);
    panel_->setObjectName(QStringLiteral("TabPanel1"));
    layout->addWidget(panel_);
    makePages(dialogs, eventsList);
    // The Events and Rules pages follow the switches from here on.
    Seam<PreferencesSwitchesView>::install(this);
    // The page panel's first page is shown when the window is made.
    panel_->setCurrentIndex(int(Page::Advanced));
    connect(panel_, &QStackedWidget::currentChanged, this,
            [this] { catchAll("zaRorur.TabPanel1.Change", [&] { TabPanel1_Change(); }); });
    loadStoredSettings();
    // Captions in the user's language may be wider than the designed controls.
    fitToCaptions(this, {QStringLiteral("autoloadplaylistSet")});
    setResizable(false);
    registerMenuItems();
}

void PreferencesWindow::registerMenuItems() {
    if (!Menu::exists()) return;
    MenuCommands& commands = Menu::instance().commands();
    // Select All is claimed and goes no further: a focused text field selects its own text.
    commands.addWindowHandler(this, QStringLiteral("EditSelectAll"), [] { return true; });
    // File > Close Window is enabled while the window is in front, and hides it.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        catchAll("zaRorur.FileCloseWindow.Action", [&] { fadeOut(); });
        return true;
    });
}

void PreferencesWindow::fadeOut() { encodedecode::fadeMe(this, true); }

bool PreferencesWindow::sheetVisible() const {
    return rules_->sheetVisible() || logging_->sheetVisible();
}

PreferencesWindow::~PreferencesWindow() {
    if (&Seam<PreferencesSwitchesView>::get() == this)
        Seam<PreferencesSwitchesView>::install(nullptr);
}

void PreferencesWindow::makeToolbar() {
    t_ = new PreferencesToolbar(this, [this](const QString& page) { showMe(page, false); });
    t_->setObjectName(QStringLiteral("t"));
    pageActions_ = t_->pages();
    for (int i = 0; i < kPageCount; ++i)
        if (QAction* action = t_->item(pageTitle(Page(i)))) action->setData(i);
}

void PreferencesWindow::makePages(PreferencesDialogs& dialogs, events::EventsList& eventsList) {
    for (int i = 0; i < kPageCount; ++i) {
        pages_[size_t(i)] = new PreferencePage(pageTitle(Page(i)), panel_);
        panel_->addWidget(pages_[size_t(i)]);
    }
    const auto page = [this](Page p) -> PreferencePage& { return *pages_[size_t(p)]; };
    advanced_ = new AdvancedPage(page(Page::Advanced));
    views_ = new ViewsPage(page(Page::Views));
    events_ = new EventsPage(page(Page::Events), dialogs, eventsList);
    scheduler_ = new SchedulerPage(page(Page::Scheduler));
    rules_ = new RulesPage(page(Page::Rules), dialogs);
    logging_ = new LoggingPage(page(Page::Logging), dialogs);
}

void PreferencesWindow::loadStoredSettings() {
    AutomationSwitches& switches = Seam<AutomationSwitches>::get();
    advanced_->loadStoredSettings();
    views_->loadStoredSettings();
    events_->loadStoredSettings(switches.EventsEnable());
    rules_->loadStoredSettings(switches.RulesEnabled());
    logging_->loadStoredSettings();
}

QWidget* PreferencesWindow::pageWidget(const QString& title) const {
    for (int i = 0; i < kPageCount; ++i)
        if (pageTitle(Page(i)).compare(title, Qt::CaseInsensitive) == 0) return pages_[size_t(i)];
    return nullptr;
}

QLabel* PreferencesWindow::stext(int index) const { return findStext(this, index); }

Page PreferencesWindow::currentPage() const { return Page(panel_->currentIndex()); }

void PreferencesWindow::showMe(const QString& page, bool toggle) {
    const QString title = page.isEmpty() ? pageTitle(Page::Playback) : page;
    const bool playback = title.compare(pageTitle(Page::Playback), Qt::CaseInsensitive) == 0;
    if (toggle && playback && isVisible()) {
        if (sheetVisible()) return;
        hideAuxiliaryWindows();
        fadeOut();
        return;
    }
    if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
    hideAuxiliaryWindows();
    for (QAction* action : pageActions_->actions()) {
        if (action->text().compare(title, Qt::CaseInsensitive) != 0) continue;
        action->setChecked(true);
        const int index = action->data().toInt();
        // Option held while the Advanced page is asked for reveals the alternative engine's
        // box for the rest of the run.
        if (index == int(Page::Advanced) && optionKey_ && optionKey_())
            advanced_->enableMP3Patch()->setVisible(true);
        // A page is set up as it becomes the one shown: when the panel turns to it, and when
        // the window opens on it. The page already shown asked for again is left as it is,
        // with a cell being typed into and the day view.
        if (panel_->currentIndex() != index)
            panel_->setCurrentIndex(index);
        else if (!isVisible())
            TabPanel1_Change();
    }
    // Kept on a screen: a frame that lies off every screen comes back onto one; the first
    // show centres the window, which has no remembered frame of its own.
    encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, false);
    encodedecode::placeAtFirstShow(*this);
    encodedecode::fadeMe(this, false);
    windowkeys::takeKeys(this);
}

// The small windows opened from the preferences (category settings, the saved lists' dialogs,
// the network settings, the password change and the button visibility dialog) go away when a
// page is asked for, so that none is left behind the window. A window not made yet is not
// made for this.
void PreferencesWindow::hideAuxiliaryWindows() {
    static const char* const names[] = {"CategorySettings", "listsSave",  "listsSelect",
                                        "network1",         "changepass", "HideButtonsDialog"};
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const char* name : names)
        for (QWidget* window : windows)
            if (window->objectName() == QLatin1String(name) && window->isVisible()) window->hide();
}

void PreferencesWindow::TabPanel1_Change() {
    const Page page = currentPage();
    for (QAction* action : pageActions_->actions())
        if (action->data().toInt() == int(page)) action->setChecked(true);
    setResizable(resizablePage(page));
    // The first visit of the Events or Scheduler page gives the window its designed height.
    if (resizablePage(page) && !grownPageShown_) {
        grownPageShown_ = true;
        resize(width(), kContentHeight + chromeHeight());
    }
    // Only the lists of the page shown show their headings.
    events_->EventList()->setHeaderHidden(page != Page::Events);
    scheduler_->showHeadings(page == Page::Scheduler);
    if (page == Page::Advanced) advanced_->pageShown();
    if (page == Page::Views) views_->pageShown();
    if (page == Page::Events) {
        // The page opens on the event list, not on the day view.
        events_->leaveDayView();
        events_->refresh();
        QTreeWidget* list = events_->EventList();
        // A list of the designed width gets the designed columns; a widened one keeps its own.
        if (list->width() <= 600) {
            list->setColumnWidth(0, int(list->width() * 0.305));
            list->setColumnWidth(2, 78);
        }
    }
    if (page == Page::Scheduler) {
        // The categories counted again, and the first time the last schedule opened.
        scheduler_->pageShown();
        if (sampleKeys_ && sampleKeys_()) scheduler_->showSampleRows();
    }
    if (page == Page::Rules) rules_->pageShown();
    if (page == Page::Logging) logging_->pageShown();
}

int PreferencesWindow::chromeHeight() const {
    return (menuBar_ ? menuBar_->sizeHint().height() : 0) + t_->sizeHint().height();
}

void PreferencesWindow::setResizable(bool resizable) {
    const QSize designed(kContentWidth, kContentHeight + chromeHeight());
    if (resizable) {
        // Between the Events and Scheduler pages the size stays as it is.
        setMinimumSize(designed);
        setMaximumSize(32000, 32000);
        return;
    }
    setFixedSize(designed);
}

void PreferencesWindow::storeFieldsAtQuit() {
    rules_->storeFields();
    logging_->storeFields();
    advanced_->closeAtQuit();
}

void PreferencesWindow::eventsEnableChanged(bool on) { events_->followSwitch(on); }

void PreferencesWindow::rulesEnabledChanged(bool on) { rules_->followSwitch(on); }

void PreferencesWindow::closeEvent(QCloseEvent* event) {
    catchAll("zaRorur.CancelClose", [&] {
        // The scheduler's unsaved schedule is offered for saving first. Cancel, or a save
        // that was abandoned, keeps the window as it is and calls off a quit under way.
        if (Seam<SchedulerWindowAccess>::get().saveChanges()) {
            encodedecode::setQuitnow(false);
            event->ignore();
            return;
        }
        saveEventsList();
        if (encodedecode::quitnow()) {
            storeFieldsAtQuit();
            event->accept();
            return;
        }
        // The window and its controls stay for the whole run: closing only hides it.
        event->ignore();
        fadeOut();
    });
}

void PreferencesWindow::closeForQuit() {
    catchAll("zaRorur.Close", [&] {
        saveEventsList();
        storeFieldsAtQuit();
    });
    fadeOut();
}

// The events list goes to its file whenever the window closes, once there is a data folder
// to hold it (a list that did not change since it was loaded or saved is not written).
void PreferencesWindow::saveEventsList() {
    if (!encodedecode::libpath().isEmpty()) events_->eventsList().eventsSave();
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
    // While the ~ key is held every key is a sound-effect hot key, assigned or not.
    if (platform::HeldKeys::instance().isDown(Qt::Key_QuoteLeft) &&
        event->key() != Qt::Key_QuoteLeft) {
        catchAll("zaRorur.KeyDown",
                 [&] { Seam<DeckKeyWindow>::get().playHotKeyPad(keytext::delivered(*event)); });
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape ||
        (event->key() == Qt::Key_Period && event->modifiers() & Qt::ControlModifier)) {
        fadeOut();  // the events list is not saved on this road
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace prefs
