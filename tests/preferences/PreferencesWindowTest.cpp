// The preferences window offscreen: its toolbar and pages, showing a page by its title
// behind the administration gate, the size rules per page, closing that only hides, the
// Advanced page's stored options, and the Events and Scheduler pages as they are made.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "core/TR.h"
#include "events/editor/EventEditorOpener.h"
#include "library/events/EventsFile.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "preferences/AdvancedPage.h"
#include "preferences/EventsPage.h"
#include "preferences/OutputPagesPlacement.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesTestWindow.h"
#include "preferences/SchedulerPage.h"
#include "preferences/WaveViewerSwitch.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "preferences/outputs/PlaybackTimingPage.h"
#include "preferences/outputs/SecondsBox.h"
#include "preferences/outputs/TimingSlider.h"

namespace {

using prefs::Page;
using Output = OutputDevicesPage::Output;

class PreferencesWindowTest : public PreferencesWindowFixture {};

TEST_F(PreferencesWindowTest, ToolbarNamesThePagesAndShowMeOpensThemByTitle) {
    prefs::PreferencesWindow& w = window();
    EXPECT_FALSE(w.isVisible());
    QStringList items;
    for (QAction* action : w.toolbar()->actions())
        if (!action->isSeparator() && !action->text().isEmpty()) items << action->text();
    EXPECT_EQ(items, QStringList({"Playback", "Devices", "Views", "Events", "Scheduler", "Rules",
                                  "Logging", "Advanced"}));
    EXPECT_EQ(w.currentPage(), Page::Advanced);  // the panel's first page when made

    struct Case {
        QString asked;
        Page shown;
    };
    for (const Case& c : {Case{"", Page::Playback}, Case{"Advanced", Page::Advanced},
                          Case{"views", Page::Views}, Case{"Rules", Page::Rules},
                          Case{"No Such Page", Page::Rules}, Case{"Logging", Page::Logging}}) {
        w.showMe(c.asked, false);
        EXPECT_TRUE(w.isVisible()) << c.asked.toStdString();
        EXPECT_EQ(w.currentPage(), c.shown) << c.asked.toStdString();
        EXPECT_EQ(w.TabPanel1()->currentIndex(), int(c.shown));
    }
    // A toolbar item shows its page; the last item is page 1.
    for (QAction* action : w.toolbar()->actions())
        if (action->text() == "Advanced") action->trigger();
    EXPECT_EQ(w.currentPage(), Page::Advanced);
    EXPECT_TRUE(w.toolbar()->actions().last()->isChecked());

    // Asking for Playback again with toggle hides the shown window.
    w.showMe("", true);
    EXPECT_FALSE(w.isVisible());
}

// The program's way in: the window is made when first asked for, and every later request
// reaches the same window.
TEST_F(PreferencesWindowTest, TheProgramAsksForOneWindowByTheService) {
    PreferencesShell shell;
    EXPECT_FALSE(shell.windowMade());
    encodedecode::PreferencesService& service = shell;
    service.showMe("Rules", false);
    ASSERT_TRUE(shell.windowMade());
    prefs::PreferencesWindow* first = &shell.window();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->currentPage(), Page::Rules);
    first->close();
    service.showMe("", false);
    EXPECT_EQ(&shell.window(), first);
    EXPECT_EQ(first->currentPage(), Page::Playback);
}

TEST_F(PreferencesWindowTest, ARefusedLoginShowsNothing) {
    ui_.adminMode = false;
    window().showMe("Rules", false);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().currentPage(), Page::Advanced);
}

TEST_F(PreferencesWindowTest, OnlyTheEventsAndSchedulerPagesLetTheWindowGrow) {
    prefs::PreferencesWindow& w = window();
    w.showMe("Rules", false);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.TabPanel1()->size(), QSize(596, 406));
    w.showMe("Events", false);
    EXPECT_LT(w.minimumSize().width(), w.maximumSize().width());
    w.resize(800, 600);
    QApplication::processEvents();
    const QSize grown = w.size();
    w.showMe("Scheduler", false);
    EXPECT_EQ(w.size(), grown);  // between the two the size stays
    w.showMe("Advanced", false);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.TabPanel1()->size(), QSize(596, 406));
}

TEST_F(PreferencesWindowTest, ClosingOnlyHidesAndTheValuesStay) {
    prefs::PreferencesWindow& w = window();
    w.showMe("Rules", false);
    w.advanced().box("fscreen")->setChecked(true);
    w.close();
    EXPECT_FALSE(w.isVisible());
    w.showMe("Advanced", false);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.advanced().box("fscreen")->isChecked());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PreferencesWindowTest, ControlsAreWidenedToTheirCaptionsNeverNarrowed) {
    for (QCheckBox* box : window().findChildren<QCheckBox*>()) {
        const int caption = box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_GE(box->width(), caption + 20) << box->objectName().toStdString();
    }
    // Designed wider than its caption, a box keeps its width.
    EXPECT_EQ(window().advanced().box("fscreen")->width(), 259);
}

TEST_F(PreferencesWindowTest, LabelArrayMembersByIndex) {
    ASSERT_NE(window().stext(0), nullptr);
    EXPECT_EQ(window().stext(0)->text(), "At Startup");
    EXPECT_EQ(window().stext(1)->text(), "Interface");
    EXPECT_EQ(window().stext(3), nullptr);  // the index is not used
}

TEST_F(PreferencesWindowTest, PlaybackAndDevicesAreEmptyContainersForTheOutputSettings) {
    for (const char* title : {"Playback", "Devices"}) {
        QWidget* page = window().pageWidget(title);
        ASSERT_NE(page, nullptr) << title;
        EXPECT_TRUE(page->findChildren<QWidget*>().isEmpty()) << title;
    }
    EXPECT_EQ(window().pageWidget("Nothing"), nullptr);
}

// The opening loads eleven options, several stored inverted ("1" meaning off or hidden).
TEST_F(PreferencesWindowTest, AdvancedOptionsLoadByTheirStoredForms) {
    struct Case {
        const char* box;
        SettingsIds::Id id;
        const char* stored;  // null: never stored
        bool checked;
    };
    const Case cases[] = {
        {"disdialogs", SettingsIds::DialogsOff, nullptr, true},
        {"disdialogs", SettingsIds::DialogsOff, "2", false},
        {"disdialogs", SettingsIds::DialogsOff, "-1", true},
        {"breakpause", SettingsIds::PauseAtBreaks, "1", false},
        {"maxsysvol", SettingsIds::MaximiseSystemVolume, "1", true},
        {"disVU", SettingsIds::LevelMetersOff, nullptr, false},
        {"disVU", SettingsIds::LevelMetersOff, "0", true},
        {"disVU", SettingsIds::LevelMetersOff, "1", false},
        {"disWaveViewer", SettingsIds::WaveViewerOff, nullptr, true},
        {"ShowAlbumArt", SettingsIds::ShowAlbumArt, "1", false},
        {"fscreen", SettingsIds::FullScreen, nullptr, false},
        {"enableTagTips", SettingsIds::TagTips, "1", true},
        {"autosaveLibrary", SettingsIds::AutoSaveLibrary, "2", false},
    };
    for (const Case& c : cases) {
        window_.reset();
        put(c.id, c.stored ? QString::fromLatin1(c.stored) : QString());
        EXPECT_EQ(window().advanced().box(c.box)->isChecked(), c.checked)
            << c.box << " " << (c.stored ? c.stored : "(none)");
    }
    // A change stores the setting in its form at once.
    window().advanced().box("disdialogs")->setChecked(false);
    EXPECT_EQ(read(SettingsIds::DialogsOff), "1");
    window().advanced().box("disVU")->setChecked(true);
    EXPECT_EQ(read(SettingsIds::LevelMetersOff), "0");
    window().advanced().box("fscreen")->setChecked(true);
    EXPECT_EQ(read(SettingsIds::FullScreen), "1");
}

// "Show Wave Viewer" also shows or hides the mixer's level strips at once.
TEST_F(PreferencesWindowTest, TheWaveViewerOptionSwitchesTheStrips) {
    struct Strips final : WaveViewerSwitch {
        std::vector<bool> shown;
        void showWaveViewers(bool on) override { shown.push_back(on); }
    } strips;
    QCheckBox* box = window().advanced().box("disWaveViewer");  // loaded before the switch
    ScopedSeam<WaveViewerSwitch> installed(&strips);
    box->setChecked(false);
    EXPECT_EQ(read(SettingsIds::WaveViewerOff), "1");
    box->setChecked(true);
    EXPECT_EQ(strips.shown, (std::vector<bool>{false, true}));
}

TEST_F(PreferencesWindowTest, EventsPageShowsTheListAndFollowsTheSwitch) {
    events::EventRow on;
    on.time = "12:00";
    on.event = "Load Playlist: Morning";
    on.options = "🚩 Priority";
    on.predownload = "11:55";
    events::EventRow off = on;
    off.enabled = false;
    off.time = "At Startup";
    events_.rows() = {on, off};
    switches_.events = true;
    put(SettingsIds::EventsLinkedToPlaylistStart, "1");
    prefs::EventsPage& page = window().eventsPage();
    EXPECT_TRUE(page.EventsEnable()->isChecked());
    EXPECT_TRUE(page.EventsLinkToPlaylistStart()->isChecked());
    QTreeWidget* list = page.EventList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(0)->text(4), "11:55");  // a hidden column keeps its field
    EXPECT_TRUE(list->isColumnHidden(3) && list->isColumnHidden(4) && list->isColumnHidden(5));
    EXPECT_TRUE(page.eventsfilenamedisplay()->text().isEmpty());

    // The box sets the main window's switch; the switch changed there moves the box.
    page.EventsEnable()->setChecked(false);
    EXPECT_EQ(switches_.changes, QStringList({"events 0"}));
    Seam<PreferencesSwitchesView>::get().eventsEnableChanged(true);
    EXPECT_TRUE(page.EventsEnable()->isChecked());

    // Delete waits for a selection; the check box column switches an event.
    EXPECT_FALSE(page.delEvent()->isEnabled());
    list->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(page.delEvent()->isEnabled());
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(events_.rows()[1].enabled);
    page.delEvent()->click();
    ASSERT_EQ(events_.rows().size(), 1u);
    EXPECT_EQ(events_.rows()[0].time, "12:00");

    // New Event's menu names the kind; the event editor adds the row, which the list shows.
    struct Editor final : eventeditor::EventEditorOpener {
        events::EventsList* list = nullptr;
        QString kind;
        void openEventEditor(const QString& chosen, std::int64_t) override {
            kind = chosen;
            list->rows().push_back(events::EventRow{});
        }
    } editor;
    editor.list = &events_;
    ScopedSeam<eventeditor::EventEditorOpener> editorSeam(&editor);
    page.setMenuRunnerForTesting([](QMenu& menu) { return menu.actions().value(3); });
    emit page.NewEvent()->pressed();
    EXPECT_EQ(editor.kind, TR::TRInsertTrack());
    EXPECT_EQ(list->topLevelItemCount(), 2);

    page.EventsLinkToPlaylistStart()->setChecked(false);
    EXPECT_EQ(read(SettingsIds::EventsLinkedToPlaylistStart), "0");
    // Only the page shown shows its lists' headings.
    window().showMe("Events", false);
    EXPECT_FALSE(list->isHeaderHidden());
    window().showMe("Scheduler", false);
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_TRUE(window().scheduler().headingsShown());
}

TEST_F(PreferencesWindowTest, EventsListsAreOpenedAppendedAndSaved) {
    QTemporaryDir files;  // the data folder, holding the named events lists
    encodedecode::setLibpath(files.path() + u'/');
    const auto row = [](const char* time) {
        events::EventRow r;
        r.time = QString::fromLatin1(time);
        r.event = QStringLiteral("Load Playlist: News");
        return r;
    };
    const QString morning = files.filePath("Morning"), evening = files.filePath("Evening");
    QString error;
    ASSERT_TRUE(events::saveEventsFile(morning, {row("07:00")}, &error));
    ASSERT_TRUE(events::saveEventsFile(evening, {row("18:00"), row("19:00")}, &error));
    prefs::EventsPage& page = window().eventsPage();

    page.OpenList()->click();  // cancelled
    EXPECT_EQ(page.EventList()->topLevelItemCount(), 0);
    dialogs_.files = {morning, evening, files.filePath("Both")};
    page.OpenList()->click();
    ASSERT_EQ(page.EventList()->topLevelItemCount(), 1);
    EXPECT_EQ(page.eventsfilenamedisplay()->text(), "File: Morning");
    page.AppendList()->click();
    EXPECT_EQ(page.EventList()->topLevelItemCount(), 3);
    page.SaveEvents()->click();
    EXPECT_EQ(page.eventsfilenamedisplay()->text(), "File: Both");
    QFile saved(files.filePath("Both"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(events::parseEventsFile(saved.readAll()).rows.size(), 3u);
    encodedecode::setLibpath(QString());
}

TEST_F(PreferencesWindowTest, SchedulerPageAsMade) {
    prefs::SchedulerPage& page = window().scheduler();
    EXPECT_TRUE(page.LoopPlaylist()->isChecked());
    EXPECT_FALSE(page.autoloadenable()->isChecked());
    EXPECT_FALSE(page.autoloadenable()->isEnabled());
    EXPECT_FALSE(page.autoloadplaylistSet()->isEnabled());
    EXPECT_EQ(page.autoloadplaylistSet()->width(), 27);  // kept whatever its caption measures
    EXPECT_FALSE(page.ScheduleNow()->isEnabled());
    EXPECT_TRUE(page.saveSchedule()->isDefault());
    EXPECT_FALSE(page.saveSchedule()->isEnabled());
    EXPECT_EQ(page.Approxlength()->text(), "Approx. Length: 0:00");
    EXPECT_EQ(page.autoloadplaylistdisplay()->text(), TR::TRNoneSelected());
    // Without a schedule the page shows its stand-ins.
    auto* categories = qobject_cast<QTreeWidget*>(page.categories());
    auto* schedule = qobject_cast<QTreeWidget*>(page.schedule());
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(schedule, nullptr);
    ASSERT_EQ(categories->topLevelItemCount(), 1);
    EXPECT_EQ(categories->topLevelItem(0)->text(0), TR::TRCategory());
    EXPECT_EQ(schedule->columnCount(), 5);
    EXPECT_TRUE(schedule->isColumnHidden(4));

    // The bottom buttons keep their distance to the bottom-right corner as the window grows.
    window().showMe("Scheduler", false);
    const QPoint before = page.ScheduleNow()->pos();
    window().resize(window().width() + 100, window().height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(page.ScheduleNow()->pos(), before + QPoint(100, 50));
    EXPECT_EQ(page.schedule()->width(), 331 + 100);
}

}  // namespace

namespace {

// The main window's output pages sit in the Devices and Playback pages and take the window's
// values each time their page comes on screen.
TEST_F(PreferencesWindowTest, TheOutputPagesArePlacedAndLoadWhenShown) {
    form1 main;
    FormOutputs outputs(main);
    prefs::placeOutputPages(window(), outputs.devicesPage(), outputs.playbackPage());
    QWidget* devices = window().pageWidget(TR::TRI_ODevices());
    QWidget* playback = window().pageWidget(TR::TRPlayback());
    ASSERT_NE(devices, nullptr);
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(devices->isAncestorOf(outputs.devicesPage()));
    EXPECT_TRUE(playback->isAncestorOf(outputs.playbackPage()));

    main.segspeed = 120;  // a two-second fade, set while the window is hidden
    window().showMe(TR::TRPlayback(), false);
    EXPECT_TRUE(outputs.playbackPage()->isVisible());
    EXPECT_EQ(outputs.playbackPage()->segspeedbar()->value(), 60);  // half-ticks
}

// The headings the output pages show beside their controls: "Channel" over each channel
// pop-up, beside the output's own caption over its device pop-up; "less" and "more" at the
// two ends of the music-ducking slider, in English whatever the language.
TEST_F(PreferencesWindowTest, TheOutputControlsCarryTheirHeadings) {
    form1 main;
    FormOutputs outputs(main);
    prefs::placeOutputPages(window(), outputs.devicesPage(), outputs.playbackPage());
    const auto placeIn = [&](const QWidget* w) {
        return QRect(w->mapTo(&window(), QPoint(0, 0)), w->size());
    };
    const auto label = [&](const char* name) {
        return window().findChild<QLabel*>(QLatin1String(name));
    };

    window().showMe(TR::TRI_ODevices(), false);
    struct Heading {
        const char* caption;
        const char* channelHeading;
        OutputDevicesPage::Output output;
    };
    for (const Heading h : {Heading{"OutputsStaticText1", "StaticText2", Output::Playlist},
                            Heading{"OutputsStaticText2", "StaticText3", Output::Preview}}) {
        SCOPED_TRACE(h.channelHeading);
        QLabel* heading = label(h.channelHeading);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), TR::TRChannel());
        EXPECT_TRUE(heading->isVisible());
        const QRect over = placeIn(heading);
        const QRect channel = placeIn(outputs.devicesPage()->channelPopup(h.output));
        EXPECT_LE(over.bottom(), channel.top());
        EXPECT_LT(channel.top() - over.bottom(), 12) << "the heading stands apart from its pop-up";
        EXPECT_LT(std::abs(over.left() - channel.left()), 12);
        const QRect caption = placeIn(label(h.caption));
        EXPECT_EQ(caption.top(), over.top()) << "one line with the output's caption";
    }

    window().showMe(TR::TRPlayback(), false);
    QLabel* less = label("MicDuckingLessLabel");
    QLabel* more = label("MicDuckingMoreLabel");
    ASSERT_NE(less, nullptr);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(less->text(), QStringLiteral("less"));
    EXPECT_EQ(more->text(), QStringLiteral("more"));
    const QRect bar = placeIn(outputs.playbackPage()->attbar());
    EXPECT_TRUE(less->isVisible() && more->isVisible());
    // Their words stand clear of the slider at its two ends, and where a label's frame reaches
    // over it, the slider takes the click.
    EXPECT_LE(placeIn(less).left() + less->fontMetrics().horizontalAdvance(less->text()),
              bar.left());
    EXPECT_GE(placeIn(more).right() - more->fontMetrics().horizontalAdvance(more->text()),
              bar.right());
    EXPECT_TRUE(placeIn(less).intersects(QRect(0, bar.top(), 10000, bar.height())));
    QWidget* page = outputs.playbackPage();
    EXPECT_EQ(page->childAt(outputs.playbackPage()->attbar()->geometry().topLeft() +
                            QPoint(1, bar.height() / 2)),
              outputs.playbackPage()->attbar());

    // The small print of the two pages is in the small system font.
    for (const char* name : {"MicDuckingLessLabel", "MicDuckingMoreLabel", "GlobalStartEndWarning",
                             "OutputsStaticText4"}) {
        ASSERT_NE(label(name), nullptr) << name;
        EXPECT_EQ(label(name)->font().pointSizeF(), prefs::smallSystemFont().pointSizeF()) << name;
    }
    for (QWidget* box : {static_cast<QWidget*>(outputs.playbackPage()->fadetimebox()),
                         static_cast<QWidget*>(outputs.playbackPage()->fadeinbox()),
                         static_cast<QWidget*>(outputs.playbackPage()->autotrimbox())})
        EXPECT_EQ(box->font().pointSizeF(), prefs::smallSystemFont().pointSizeF());
    EXPECT_LT(prefs::smallSystemFont().pointSizeF(), window().font().pointSizeF());
    // The tooltips' stored line breaks break their lines.
    for (const char* name : {"AutoGain", "playbackGlobalCueinTimeEnabled"}) {
        const QWidget* box = window().findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->toolTip().contains(u'\n') && !box->toolTip().contains(u'\r')) << name;
    }
}

}  // namespace
