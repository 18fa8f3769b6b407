// The Advanced and Views pages' boxes and menus on the window as the program makes it: a
// change in the window stores its setting, acts on what it governs at once, and is shown
// the same when the program starts again over the same settings.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "PreferencesTestWindow.h"
#include "app/menus/Menu.h"
#include "controls/MyNSColorPanel.h"
#include "controls/SkinColor.h"
#include "controls/ZuBevelButton.h"
#include "core/encodedecode_datafolder.h"
#include "core/encodedecode_state.h"
#include "decks/DeckKeyWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/AVEngine.h"
#include "preferences/AdvancedOptionsHost.h"
#include "preferences/AdvancedPage.h"
#include "preferences/KeepDrivesSwitch.h"
#include "preferences/PreferencePage.h"
#include "preferences/SchedulerPage.h"
#include "preferences/SchedulerWindowAccess.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/views/ListTextSizes.h"
#include "preferences/views/ListsLook.h"
#include "preferences/views/ViewsPage.h"

namespace {

using prefs::TrackPane;

class RecordingOptions final : public AdvancedOptionsHost {
  public:
    bool noDialogs = false, noBreakEffect = false, displayVU = false, hideButtons = false;
    bool waveView = true, albumArt = true;
    QWidget* networkParent = nullptr;
    void setNoDialogs(bool on) override { noDialogs = on; }
    void setNoBreakEffect(bool on) override { noBreakEffect = on; }
    void setDisplayVU(bool on) override { displayVU = on; }
    void setDisplayWaveView(bool on) override { waveView = on; }
    void setShowAlbumArt(bool on) override { albumArt = on; }
    void setHideInterfaceButtons(bool on) override { hideButtons = on; }
    void showNetworkSettings(QWidget* parent) override { networkParent = parent; }
    // As the main window's start-up reads the setting: a stored version above 0 is on.
    bool mediaKeysOn() override {
        return encodedecode::resRead(SettingsIds::MediaKeysOn).toDouble() > 0;
    }
    void setMediaKeys(bool on) override { mediaKeys = on; }
    bool mediaKeys = false;
};

class RecordingDrives final : public KeepDrivesSwitch {
  public:
    bool on = false;
    void keepAllDrivesSpinning(bool value) override { on = value; }
};

class RecordingAdmin final : public AdminModeHost {
  public:
    bool mode = true;
    QString pw;
    bool adminMode() override { return mode; }
    void setAdminMode(bool on) override { mode = on; }
    QString storedPassword() override { return pw; }
    void setStoredPassword(const QString& hash) override { pw = hash; }
};

// The two track lists as the main window's start-up loads them from the settings.
class RecordingLists final : public prefs::ListsLook {
  public:
    QString face = QStringLiteral("System");
    int size = 13;
    int modes[2] = {0, 0};
    prefs::ListTextSizes sizes;
    int trackRedraws = 0, categoryRepaints = 0, recolours = 0;

    void loadAsAtStartUp() {
        const QString stored = encodedecode::resRead(SettingsIds::ListFont);
        face = stored.isEmpty() ? QStringLiteral("System") : stored;
        const QString storedSize = encodedecode::resRead(SettingsIds::ListFontSize);
        size = storedSize.isEmpty() ? 13 : storedSize.toInt();
        modes[0] = encodedecode::resRead(SettingsIds::LibraryRowDisplayMode).toInt();
        modes[1] = encodedecode::resRead(SettingsIds::PlaylistRowDisplayMode).toInt();
    }
    QString listFontFace() override { return face; }
    int listFontSize() override { return size; }
    int rowMode(TrackPane pane) override { return modes[int(pane)]; }
    void setListFont(const QString& f) override { face = f; }
    void setListTextSize(const prefs::ListTextSizes& s) override {
        sizes = s;
        size = s.size;
    }
    void setRowMode(TrackPane pane, int mode) override { modes[int(pane)] = mode; }
    void redrawTrackLists() override { ++trackRedraws; }
    void repaintCategoryList() override { ++categoryRepaints; }
    void recolourWindows() override { ++recolours; }
    void resizeFloatingScrollbars() override {}
};

class PreferenceBoxesTest : public PreferencesWindowFixture {
  public:
    // The cases of the tables below reach the window and the records.
    using PreferencesWindowFixture::window;

  protected:
    void SetUp() override {
        PreferencesWindowFixture::SetUp();
        zuDbMod::setZuData(std::make_unique<zuDb>());
        lists_.loadAsAtStartUp();
    }
    void TearDown() override {
        PreferencesWindowFixture::TearDown();
        zuDbMod::setZuData(nullptr);
    }
    // The program quits and starts again: the settings file is opened anew, the lists load
    // from it and the window is made again.
    void restart() {
        window_.reset();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath(QStringLiteral("prefs.ini")));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
        zuDbMod::setZuData(std::make_unique<zuDb>());
        lists_.loadAsAtStartUp();
    }

  public:
    QCheckBox* check(const char* name) {
        return window().findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QComboBox* menu(const char* name) {
        return window().findChild<QComboBox*>(QString::fromLatin1(name));
    }

    RecordingOptions options_;
    ScopedSeam<AdvancedOptionsHost> optionsSeam_{&options_};
    RecordingDrives drives_;
    ScopedSeam<KeepDrivesSwitch> drivesSeam_{&drives_};
    RecordingAdmin admin_;
    ScopedSeam<AdminModeHost> adminSeam_{&admin_};
    RecordingLists lists_;
    ScopedSeam<prefs::ListsLook> listsSeam_{&lists_};
};

TEST_F(PreferenceBoxesTest, EachBoxStoresActsAtOnceAndIsTheSameAfterARestart) {
    QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    struct Case {
        const char* control;
        std::function<void(PreferenceBoxesTest&)> change;
        SettingsIds::Id id;
        QString stored;
        std::function<bool(PreferenceBoxesTest&)> acted;  // what it governs, at once
        std::function<QString(PreferenceBoxesTest&)> shown;
    };
    const auto tick = [](const char* name, bool on) {
        return [name, on](PreferenceBoxesTest& t) { t.check(name)->setChecked(on); };
    };
    const auto ticked = [](const char* name) {
        return
            [name](PreferenceBoxesTest& t) { return QString::number(t.check(name)->isChecked()); };
    };
    const auto choose = [](const char* name, QString row) {
        return [name, row](PreferenceBoxesTest& t) {
            QComboBox* m = t.menu(name);
            if (QLatin1String(name) == QLatin1String("ListFont"))
                t.window().views().ListFont_MouseDown();  // the first press fills it
            m->setCurrentIndex(m->findText(row));
        };
    };
    const auto chosen = [](const char* name) {
        return [name](PreferenceBoxesTest& t) { return t.menu(name)->currentText(); };
    };
    const auto nothing = [](PreferenceBoxesTest&) { return true; };
    const QStringList rows{"One Row (default)", "Two Rows (more info)", "Three Rows (most info)"};
    const Case cases[] = {
        {"fscreen", tick("fscreen", true), SettingsIds::FullScreen, "1", nothing,
         ticked("fscreen")},
        {"maxsysvol", tick("maxsysvol", true), SettingsIds::MaximiseSystemVolume, "1", nothing,
         ticked("maxsysvol")},
        {"keepAllDrivesSpinning", tick("keepAllDrivesSpinning", true),
         SettingsIds::KeepDrivesSpinning, "1", [](PreferenceBoxesTest& t) { return t.drives_.on; },
         ticked("keepAllDrivesSpinning")},
        {"disdialogs", tick("disdialogs", false), SettingsIds::DialogsOff, "1",
         [](PreferenceBoxesTest& t) { return t.options_.noDialogs; }, ticked("disdialogs")},
        {"breakpause", tick("breakpause", false), SettingsIds::PauseAtBreaks, "1",
         [](PreferenceBoxesTest& t) { return t.options_.noBreakEffect; }, ticked("breakpause")},
        {"disVU", tick("disVU", true), SettingsIds::LevelMetersOff, "0",
         [](PreferenceBoxesTest& t) { return t.options_.displayVU; }, ticked("disVU")},
        {"disWaveViewer", tick("disWaveViewer", false), SettingsIds::WaveViewerOff, "1",
         [](PreferenceBoxesTest& t) { return !t.options_.waveView; }, ticked("disWaveViewer")},
        {"ShowAlbumArt", tick("ShowAlbumArt", false), SettingsIds::ShowAlbumArt, "1",
         [](PreferenceBoxesTest& t) { return !t.options_.albumArt; }, ticked("ShowAlbumArt")},
        {"enableMediaKeys", tick("enableMediaKeys", true), SettingsIds::MediaKeysOn,
         encodedecode::macOSVersion() > 0 ? QString::number(encodedecode::macOSVersion())
                                          : QStringLiteral("1"),
         [](PreferenceBoxesTest& t) { return t.options_.mediaKeys; }, ticked("enableMediaKeys")},
        // The running engine is switched at once; an engine made later reads the setting.
        {"enableMP3Patch",
         [](PreferenceBoxesTest& t) {
             avengine::host().forceAVA = false;
             t.check("enableMP3Patch")->setChecked(true);
         },
         SettingsIds::Mp3FixOn, "1", [](PreferenceBoxesTest&) { return avengine::host().forceAVA; },
         ticked("enableMP3Patch")},
        {"autosaveLibrary", tick("autosaveLibrary", true), SettingsIds::AutoSaveLibrary, "1",
         [](PreferenceBoxesTest&) { return zuDbMod::zuData().autoSaveLibraryCounter == 1; },
         ticked("autosaveLibrary")},
        {"enableTagTips", tick("enableTagTips", true), SettingsIds::TagTips, "1", nothing,
         ticked("enableTagTips")},
        {"PasswordProtect", tick("PasswordProtect", true), SettingsIds::PasswordProtectionOn, "1",
         [](PreferenceBoxesTest& t) { return !t.admin_.mode; }, ticked("PasswordProtect")},
        {"HideInterfaceButtons", tick("HideInterfaceButtons", true),
         SettingsIds::HideInterfaceButtons, "1",
         [](PreferenceBoxesTest& t) {
             return t.options_.hideButtons &&
                    t.window().advanced().HideInterfaceButtonsEditButt()->isEnabled();
         },
         ticked("HideInterfaceButtons")},
        {"ListFont", choose("ListFont", family), SettingsIds::ListFont, family,
         [family](PreferenceBoxesTest& t) { return t.lists_.face == family; }, chosen("ListFont")},
        {"ListFontSize", choose("ListFontSize", "18"), SettingsIds::ListFontSize, "18",
         [](PreferenceBoxesTest& t) {
             return t.lists_.size == 18 && t.lists_.sizes.compactSize == 14 &&
                    t.lists_.sizes.compactRowHeight == 21;
         },
         chosen("ListFontSize")},
        {"displayrows", choose("displayrows", rows[2]), SettingsIds::LibraryRowDisplayMode, "2",
         [](PreferenceBoxesTest& t) { return t.lists_.modes[0] == 2 && t.lists_.modes[1] == 0; },
         chosen("displayrows")},
        {"displayrowsPlist", choose("displayrowsPlist", rows[1]),
         SettingsIds::PlaylistRowDisplayMode, "1",
         [](PreferenceBoxesTest& t) { return t.lists_.modes[1] == 1 && t.lists_.modes[0] == 0; },
         chosen("displayrowsPlist")},
        {"ListUseColorLabels", tick("ListUseColorLabels", true), SettingsIds::ColorLabelsInLists,
         "1.1",
         [](PreferenceBoxesTest& t) {
             return zuDbMod::zuData().useFinderColorLabels() && t.lists_.trackRedraws > 0;
         },
         ticked("ListUseColorLabels")},
        {"ListUseCatColors", tick("ListUseCatColors", false), SettingsIds::CategoryColorsInLists,
         "0",
         [](PreferenceBoxesTest& t) {
             return !zuDbMod::zuData().useCategoryColors() && t.lists_.categoryRepaints > 0;
         },
         ticked("ListUseCatColors")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        restart();
        const QString before = c.shown(*this);
        c.change(*this);
        const QString after = c.shown(*this);
        ASSERT_NE(after, before) << "the change did not take";
        EXPECT_EQ(read(c.id), c.stored);
        EXPECT_TRUE(c.acted(*this));
        restart();
        EXPECT_EQ(c.shown(*this), after);
        EXPECT_TRUE(c.acted(*this)) << "after the restart";
        // Back to a fresh store for the next case.
        window_.reset();
        put(c.id, QString());
    }
}

// The alternative engine's box is hidden until Option is held as the Advanced page is asked
// for (from then on for the run), or while its stored setting is on; hidden, it still works.
TEST_F(PreferenceBoxesTest, OptionOrTheStoredSettingRevealsTheAlternativeEngineBox) {
    bool option = false;
    window().setOptionKeyProbeForTesting([&] { return option; });
    QCheckBox* engine = window().advanced().enableMP3Patch();
    EXPECT_EQ(engine->text(), "Alternative AV engine");
    EXPECT_TRUE(engine->isHidden());
    window().showMe(prefs::pageTitle(prefs::Page::Advanced), false);
    EXPECT_TRUE(engine->isHidden());
    option = true;
    window().showMe(prefs::pageTitle(prefs::Page::Rules), false);
    EXPECT_TRUE(engine->isHidden()) << "only the Advanced page reveals it";
    window().showMe(prefs::pageTitle(prefs::Page::Advanced), false);
    EXPECT_FALSE(engine->isHidden());
    option = false;
    window().showMe(prefs::pageTitle(prefs::Page::Rules), false);
    window().showMe(prefs::pageTitle(prefs::Page::Advanced), false);
    EXPECT_FALSE(engine->isHidden());

    // Hidden, set by code: stored. Stored on, the next start shows it ticked.
    restart();
    window().advanced().enableMP3Patch()->setChecked(true);
    EXPECT_TRUE(window().advanced().enableMP3Patch()->isHidden());
    EXPECT_EQ(read(SettingsIds::Mp3FixOn), "1");
    restart();
    EXPECT_FALSE(window().advanced().enableMP3Patch()->isHidden());
    EXPECT_TRUE(window().advanced().enableMP3Patch()->isChecked());
}

// No receiver for the remote exists here: the box offers nothing and says why, and the
// stored setting stays for a system that has one. At the quit the media keys stop acting
// without their setting being changed.
TEST_F(PreferenceBoxesTest, TheRemoteBoxIsOffAndTheMediaKeysStopAtTheQuit) {
    for (const QString& stored : {QString(), QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(stored.toStdString());
        restart();
        put(SettingsIds::RemoteControlOn, stored);
        QCheckBox* remote = window().advanced().enableAppleRemote();
        EXPECT_EQ(remote->text(), "Enable Apple Remote");
        EXPECT_FALSE(remote->isEnabled());
        EXPECT_FALSE(remote->isChecked());
        EXPECT_FALSE(remote->toolTip().isEmpty());
        EXPECT_EQ(read(SettingsIds::RemoteControlOn), stored);
        window_.reset();
    }
    window().advanced().enableMediaKeys()->setChecked(true);
    const QString stored = read(SettingsIds::MediaKeysOn);
    ASSERT_TRUE(options_.mediaKeys);
    window().storeFieldsAtQuit();
    EXPECT_FALSE(options_.mediaKeys);
    EXPECT_EQ(read(SettingsIds::MediaKeysOn), stored);
}

// Asking for a page, or hiding the window by the toggle, puts away the small windows opened
// from the preferences; other windows stay. A refused login leaves them.
TEST_F(PreferenceBoxesTest, AskingForAPageHidesTheAuxiliaryWindows) {
    std::vector<std::unique_ptr<QWidget>> windows;
    const auto make = [&](const char* name) {
        windows.push_back(std::make_unique<QWidget>());
        windows.back()->setObjectName(QString::fromLatin1(name));
        windows.back()->show();
        return windows.back().get();
    };
    const char* auxiliary[] = {"CategorySettings", "listsSave",  "listsSelect",
                               "network1",         "changepass", "HideButtonsDialog"};
    const auto showAll = [&] {
        for (auto& w : windows) w->show();
    };
    for (const char* name : auxiliary) make(name);
    QWidget* other = make("log1");
    prefs::PreferencesWindow& w = window();

    ui_.adminMode = false;
    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);
    for (auto& aux : windows) EXPECT_TRUE(aux->isVisible()) << aux->objectName().toStdString();
    ui_.adminMode = true;

    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);
    for (size_t i = 0; i < std::size(auxiliary); ++i) EXPECT_FALSE(windows[i]->isVisible());
    EXPECT_TRUE(other->isVisible());

    showAll();
    w.showMe(QString(), true);  // the toggle hides the window
    EXPECT_FALSE(w.isVisible());
    for (size_t i = 0; i < std::size(auxiliary); ++i) EXPECT_FALSE(windows[i]->isVisible());
    EXPECT_TRUE(other->isVisible());
}

class AnsweringScheduler final : public SchedulerWindowAccess {
  public:
    ::SchedulerPage* schedulePage() override { return nullptr; }
    bool callOff = false;
    int asked = 0;
    bool saveChanges() override {
        ++asked;
        return callOff;
    }
};

// Closing asks the scheduler about its unsaved schedule first: called off, the window stays,
// nothing is written and a quit under way stops; else the window hides as usual.
TEST_F(PreferenceBoxesTest, TheScheduleQuestionCanCallTheCloseOff) {
    AnsweringScheduler scheduler;
    ScopedSeam<SchedulerWindowAccess> schedulerSeam{&scheduler};
    prefs::PreferencesWindow& w = window();
    encodedecode::setLibpath(dir_.path());
    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);

    scheduler.callOff = true;
    encodedecode::setQuitnow(true);
    w.close();
    EXPECT_EQ(scheduler.asked, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(encodedecode::quitnow()) << "the quit is called off";
    EXPECT_FALSE(events_.eventsFile().exists());

    scheduler.callOff = false;
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(events_.eventsFile().exists());
    encodedecode::setLibpath(QString());
}

// Shift, Control and Option held as the Scheduler page is shown fill its lists with the fixed
// sample schedule; nothing is stored, the scheduler is not asked about changes, and another
// page, or fewer keys, leave the lists alone.
TEST_F(PreferenceBoxesTest, ThreeKeysHeldShowTheSampleScheduleOnly) {
    AnsweringScheduler scheduler;
    ScopedSeam<SchedulerWindowAccess> schedulerSeam{&scheduler};
    bool held = false;
    prefs::PreferencesWindow& w = window();
    w.setSampleKeysProbeForTesting([&] { return held; });
    prefs::SchedulerPage& page = w.scheduler();
    auto* categories = qobject_cast<QTreeWidget*>(page.categories());
    auto* schedule = qobject_cast<QTreeWidget*>(page.schedule());
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(schedule, nullptr);
    const int categoriesBefore = categories->topLevelItemCount();
    const QString lengthBefore = page.Approxlength()->text();

    w.showMe(prefs::pageTitle(prefs::Page::Scheduler), false);
    EXPECT_EQ(categories->topLevelItemCount(), categoriesBefore);
    held = true;
    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);
    EXPECT_EQ(page.Approxlength()->text(), lengthBefore) << "only the Scheduler page";

    w.showMe(prefs::pageTitle(prefs::Page::Scheduler), false);
    ASSERT_EQ(categories->topLevelItemCount(), 12);
    ASSERT_EQ(schedule->topLevelItemCount(), 18);
    EXPECT_EQ(categories->topLevelItem(6)->text(0), "R2 Recurrent 2");
    EXPECT_EQ(categories->topLevelItem(6)->text(1), "250");
    EXPECT_EQ(categories->topLevelItem(11)->text(0), "Sweepers");
    const QTreeWidgetItem* tenth = schedule->topLevelItem(10);
    EXPECT_EQ(QStringList({tenth->text(0), tenth->text(1), tenth->text(2), tenth->text(3)}),
              QStringList({"11", "E New", "10:14", "4:16"}));
    EXPECT_EQ(schedule->topLevelItem(17)->text(1), "R2 Recurrent 2");
    EXPECT_EQ(page.Approxlength()->text(), "Approx. Length: 60:49");
    EXPECT_EQ(scheduler.asked, 0) << "showing the sample asks nothing";
    EXPECT_TRUE(read(SettingsIds::LastScheduleFile).isEmpty());
    EXPECT_FALSE(w.isWindowModified());
}

// Sizes derived from the chosen text size: compact sizes and rows for the small list boxes.
TEST(ListTextSizes, CompactSizesRowsAndCategoryOffsets) {
    struct Case {
        int size, compact, compactRow, offset;
    };
    const Case cases[] = {{9, 9, 14, 13},   {10, 10, 15, 14}, {11, 11, 16, 15}, {14, 11, 16, 15},
                          {16, 12, 18, 17}, {18, 14, 21, 19}, {20, 16, 24, 22}, {22, 18, 27, 25},
                          {24, 20, 29, 27}, {26, 22, 32, 30}, {28, 24, 35, 33}, {30, 26, 38, 36},
                          {32, 28, 41, 38}};
    for (const Case& c : cases) {
        const prefs::ListTextSizes s = prefs::listTextSizesFor(c.size, 15.6);
        EXPECT_EQ(s.compactSize, c.compact) << c.size;
        EXPECT_EQ(s.compactRowHeight, c.compactRow) << c.size;
        EXPECT_EQ(s.categoryOffset, c.offset) << c.size;
        EXPECT_EQ(s.fullRowHeight, 19) << c.size;
    }
}

TEST_F(PreferenceBoxesTest, TheFontMenuHoldsTheCurrentFontUntilTheFirstPress) {
    prefs::ViewsPage& views = window().views();
    QComboBox* font = views.ListFont();
    ASSERT_EQ(font->count(), 1);
    EXPECT_EQ(font->itemText(0), "System Default");
    views.ListFont_MouseDown();
    const QStringList families = QFontDatabase::families();
    ASSERT_EQ(font->count(), families.size() + 2);
    EXPECT_EQ(font->currentIndex(), 0);
    EXPECT_TRUE(font->itemText(1).isEmpty());  // the separator
    EXPECT_EQ(font->itemText(2), families.value(0));
    // Made over the system font, the menu stored and applied it; filling it chose nothing else.
    EXPECT_EQ(read(SettingsIds::ListFont), "System");
    // A later press keeps the rows.
    font->setCurrentIndex(2);
    views.ListFont_MouseDown();
    EXPECT_EQ(font->currentIndex(), 2);

    // A current font found in the list is selected past the two leading rows.
    if (families.size() > 5) {
        restart();
        lists_.face = families[5];
        prefs::ViewsPage& again = window().views();
        again.ListFont_MouseDown();
        EXPECT_EQ(again.ListFont()->currentIndex(), 7);
    }
}

TEST_F(PreferenceBoxesTest, TheSizeMenuTakesTheListsSizeOnlyWhenItOffersIt) {
    lists_.size = 15;  // no such row
    EXPECT_EQ(window().views().ListFontSize()->currentText(), "14");
    EXPECT_TRUE(read(SettingsIds::ListFontSize).isEmpty());
    EXPECT_EQ(lists_.sizes.size, 0) << "nothing applied";
    restart();
    lists_.size = 14;  // the row selected at creation: the list boxes still take it
    EXPECT_EQ(window().views().ListFontSize()->currentText(), "14");
    EXPECT_EQ(lists_.sizes.compactSize, 11);
}

TEST_F(PreferenceBoxesTest, TheViewsPageShowsTheLibrarysRowsWhenShown) {
    window().showMe(prefs::pageTitle(prefs::Page::Advanced), false);
    lists_.modes[0] = 1;  // the pane's own button changed it
    window().showMe(prefs::pageTitle(prefs::Page::Views), false);
    EXPECT_EQ(window().views().displayrows()->currentIndex(), 1);
    EXPECT_EQ(read(SettingsIds::LibraryRowDisplayMode), "1");
}

// The colour panel is bound to a swatch's target; its colour is applied only once it is
// open, and every applied colour is stored and recolours the windows.
TEST_F(PreferenceBoxesTest, ColourSwatchesBindTheSharedPanel) {
    SkinColor::resetForTesting();
    prefs::ViewsPage& views = window().views();
    MyNSColorPanel& panel = MyNSColorPanel::instance();
    panel.dialog()->hide();
    panel.callBack.clear();
    (void)SkinColor::ListBarColor();  // the theme's colours are read in once
    const QString rowBefore = read(SettingsIds::ListBarColor);

    views.updateColors(QStringLiteral("row"));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.title(), "Select a row color.");
    EXPECT_EQ(panel.color(), SkinColor::toQColor(SkinColor::ListBarColor()));
    EXPECT_EQ(read(SettingsIds::ListBarColor), rowBefore) << "opening stores nothing";
    EXPECT_EQ(lists_.recolours, 0);

    // The operator picks a colour: stored and applied.
    panel.dialog()->setCurrentColor(QColor(10, 200, 30));
    EXPECT_EQ(SkinColor::ListBarColor(), SkinColor::rgb(10, 200, 30));
    EXPECT_FALSE(read(SettingsIds::ListBarColor).isEmpty());
    EXPECT_GT(lists_.recolours, 0);

    // Another swatch while open re-targets the panel and applies that colour unchanged.
    const SkinColor::Color requests = SkinColor::ListFontRequestColor();
    views.updateColors(QStringLiteral("requests"));
    EXPECT_EQ(panel.title(), "Select a requests color.");
    EXPECT_EQ(panel.callBack, "requests");
    EXPECT_EQ(SkinColor::ListFontRequestColor(), requests);
    EXPECT_FALSE(read(SettingsIds::RequestRowTextColor).isEmpty());

    // The reset puts the defaults back and shows them in the open panel.
    views.updateColors(QStringLiteral("row"));
    check("ListUseCatColors")->setChecked(false);
    check("ListUseColorLabels")->setChecked(true);
    views.ListReset_Action(false);
    EXPECT_EQ(SkinColor::ListBarColor(), SkinColor::rgb(25, 37, 70));
    EXPECT_EQ(SkinColor::ListFontColor(), SkinColor::rgb(178, 183, 194));
    EXPECT_EQ(SkinColor::ListFontRequestColor(), SkinColor::rgb(50, 255, 50));
    EXPECT_EQ(panel.title(), "Select a row color.");
    EXPECT_EQ(panel.color(), QColor(25, 37, 70));
    EXPECT_EQ(read(SettingsIds::CategoryColorsInLists), "1");
    EXPECT_EQ(read(SettingsIds::ColorLabelsInLists), "0");
    EXPECT_EQ(read(SettingsIds::ListFont), "System");
    EXPECT_EQ(read(SettingsIds::ListFontSize), "13");
    panel.dialog()->hide();

    // Random hues keep a dark row and a bright text colour.
    views.ListReset_Action(true);
    EXPECT_NEAR(SkinColor::valueOf(SkinColor::ListBarColor()), 0.3, 0.01);
    EXPECT_NEAR(SkinColor::valueOf(SkinColor::ListFontColor()), 1.0, 0.01);
    SkinColor::resetForTesting();
}

// Captions are fitted with their margins: 20 for check boxes and push buttons, 10 for bevel
// buttons, none for labels; a control already wide enough keeps its width.
TEST(FitToCaptions, EachKindTakesItsMargin) {
    QWidget root;
    const QString caption = QStringLiteral("Day View");
    auto* bevel = new ZuBevelButton(caption, &root);
    auto* push = new QPushButton(caption, &root);
    auto* box = new QCheckBox(caption, &root);
    auto* label = new QLabel(caption, &root);
    auto* wide = new ZuBevelButton(caption, &root);
    for (QWidget* w : std::initializer_list<QWidget*>{bevel, push, box, label}) w->resize(1, 20);
    wide->resize(400, 20);
    prefs::fitToCaptions(&root, {});
    const int text = bevel->fontMetrics().horizontalAdvance(caption);
    EXPECT_EQ(bevel->width(), text + 10);
    EXPECT_EQ(push->width(), push->fontMetrics().horizontalAdvance(caption) + 20);
    EXPECT_EQ(box->width(), box->fontMetrics().horizontalAdvance(caption) + 20);
    EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(caption));
    EXPECT_EQ(wide->width(), 400);
}

TEST(ListColours, TooCloseWhenEveryChannelIsWithin75) {
    EXPECT_TRUE(prefs::coloursTooClose(SkinColor::rgb(25, 37, 70), SkinColor::rgb(99, 111, 144)));
    EXPECT_FALSE(prefs::coloursTooClose(SkinColor::rgb(25, 37, 70), SkinColor::rgb(100, 37, 70)));
    EXPECT_FALSE(prefs::coloursTooClose(SkinColor::rgb(25, 37, 70), SkinColor::rgb(178, 183, 194)));
}

// The data folder's frame and its buttons, and the network button.
TEST_F(PreferenceBoxesTest, DataFolderFrameDefaultAndNetworkButton) {
    const QString music = dir_.filePath(QStringLiteral("Music"));
    QDir().mkpath(music + QStringLiteral("/Kelvara"));
    QDir().mkpath(music + QStringLiteral("/Elsewhere"));
    EXPECT_TRUE(prefs::isDefaultDataFolder(music + QStringLiteral("/Kelvara"), music));
    EXPECT_TRUE(prefs::isDefaultDataFolder(music + QStringLiteral("/Kelvara/"), music));
    EXPECT_FALSE(prefs::isDefaultDataFolder(music + QStringLiteral("/Elsewhere"), music));
    EXPECT_FALSE(prefs::isDefaultDataFolder(dir_.filePath(QStringLiteral("Kelvara")), music));
    EXPECT_FALSE(prefs::isDefaultDataFolder(QString(), music));

    prefs::AdvancedPage& advanced = window().advanced();
    EXPECT_EQ(advanced.setUserDataFolderPath()->parentWidget(), advanced.Rectangle1());
    EXPECT_EQ(advanced.setUserDataFolderPath()->pos(), QPoint(6, 4));
    EXPECT_FALSE(advanced.HideInterfaceButtonsEditButt()->isEnabled());

    // The data folder in use lies elsewhere: Default names the default for the next start.
    put(SettingsIds::UserDataFolder, QStringLiteral("/somewhere/else"));
    advanced.UserDataReset()->click();
    EXPECT_TRUE(read(SettingsIds::UserDataFolder).isEmpty());
    EXPECT_TRUE(advanced.setUserDataFolderPath()->text().startsWith("~/Music/Kelvara/\n("));
    EXPECT_TRUE(advanced.setUserDataFolderPath()->text().endsWith("takes effect after restart.)"));
    // A chosen folder's label text doubles its "&", which reads as one on the plain label.
    advanced.showFolderPath(encodedecode::dataFolderLabel(QStringLiteral("/Volumes/R&B")));
    EXPECT_EQ(advanced.setUserDataFolderPath()->text(), QStringLiteral("R&B/"));

    advanced.networksetbutt()->click();
    EXPECT_EQ(options_.networkParent, &window());
}

// Set by the program, the lock switch locks and unlocks; loading it never changes the mode,
// which the main window set at its opening (a login since then stands).
TEST_F(PreferenceBoxesTest, TheLockSwitchSetInCodeAppliesTheLockButItsLoadDoesNot) {
    put(SettingsIds::PasswordProtectionOn, QStringLiteral("1"));
    admin_.mode = true;  // logged in before the window was first asked for
    QCheckBox* lock = check("PasswordProtect");
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(admin_.mode);
    admin_.pw = QStringLiteral("hash");
    lock->setChecked(false);
    EXPECT_TRUE(admin_.mode);
    EXPECT_TRUE(admin_.pw.isEmpty());
    EXPECT_EQ(read(SettingsIds::PasswordProtectionOn), "0");
    lock->setChecked(true);
    EXPECT_FALSE(admin_.mode);
}

class RecordingPads final : public DeckKeyWindowDefaults {
  public:
    QStringList played;
    bool playHotKeyPad(const QString& key) override {
        played << key;
        return true;
    }
};

void key(QWidget* target, QEvent::Type type, int code, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, code, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// Closing only hides the window and writes the events list once a data folder is known;
// Escape hides it without writing; with ~ held every key is a sound-effect hot key.
TEST_F(PreferenceBoxesTest, WindowEventsHideSaveAndPlayHotKeys) {
    RecordingPads pads;
    ScopedSeam<DeckKeyWindow> padsSeam{&pads};
    prefs::PreferencesWindow& w = window();
    const auto written = [this] {
        encodedecode::setLibpath(dir_.path());
        return events_.eventsFile().exists();
    };
    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);

    encodedecode::setLibpath(QString());
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(written()) << "no data folder yet: nothing written";

    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);
    encodedecode::setLibpath(dir_.path());
    key(&w, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(written()) << "Escape writes nothing";

    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(written());

    w.showMe(prefs::pageTitle(prefs::Page::Rules), false);
    key(&w, QEvent::KeyPress, Qt::Key_QuoteLeft, QStringLiteral("`"));
    key(&w, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    key(&w, QEvent::KeyPress, Qt::Key_Escape, QString(QChar(27)));  // consumed while ~ is held
    EXPECT_TRUE(w.isVisible());
    key(&w, QEvent::KeyRelease, Qt::Key_QuoteLeft, QStringLiteral("`"));
    EXPECT_EQ(pads.played, QStringList({"a", QString(QChar(27))}));
    key(&w, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(pads.played.size(), 2);
    encodedecode::setLibpath(QString());
}

}  // namespace
