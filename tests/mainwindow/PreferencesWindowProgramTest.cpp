// The preferences window as the program builds it, driven with the keys Qt hands to its
// focused control: Escape, Ctrl+. and Ctrl+W (File > Close Window, enabled while the window
// is in front) hide it, the close box hides it, its menu bar holds the application's menus, the
// Playback page's fade fields take no word for a number of seconds, and the page's captions are
// members of the window's label array, and the Playback and Devices pages' controls stand apart
// in their order. The Devices page's MIDI button steps the window aside for the MIDI mapping
// window, which holds the program over the main window until its OK.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Canvas.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/Seam.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/outputs/PlaybackTimingPage.h"
#include "preferences/outputs/SecondsBox.h"
#include "preferences/outputs/TimingSlider.h"
#include "preferences/stext.h"
#include "support/KeyToFocus.h"
#include "support/PostedBefore.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

class PreferencesWindowProgram : public ShownProgram {
  protected:
    prefs::PreferencesWindow& preferences() {
        auto* shell =
            dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
        EXPECT_NE(shell, nullptr);
        return shell->window();
    }
    // Shown at the Playback page and the active window, as the settings button leaves it.
    prefs::PreferencesWindow& shown() {
        prefs::PreferencesWindow& w = preferences();
        Seam<encodedecode::PreferencesService>::get().showMe(QString(), true);
        EXPECT_TRUE(waitUntil([&] { return w.isVisible(); }, 30000));
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 30000));
        return w;
    }
};

TEST_F(PreferencesWindowProgram, EscapeCtrlPeriodCtrlWAndTheCloseBoxHideTheWindow) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"Ctrl+.", Qt::Key_Period, Qt::ControlModifier},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
    };
    for (const auto& k : keys) {
        prefs::PreferencesWindow& w = shown();
        ASSERT_TRUE(enableMenuItemsInFront(&w));
        QAction* close = Menu::instance().item(QStringLiteral("FileCloseWindow"));
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(close->isEnabled()) << "File > Close Window with the preferences in front";
        keytofocus::press(w, k.key, k.modifiers);
        EXPECT_TRUE(waitUntil([&] { return !w.isVisible(); }, 30000)) << k.name;
    }
    // A "." alone is only typed.
    prefs::PreferencesWindow& w = shown();
    keytofocus::press(w, Qt::Key_Period);
    ASSERT_TRUE(postedBeforeRan()) << "what the key left for later has run";
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close()) << "the close box only hides the window";
    EXPECT_FALSE(w.isVisible());
    // Shown again, as it was; a window left off every screen comes back onto one.
    w.move(-9000, -9000);
    EXPECT_EQ(&shown(), &w);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
}

// The window shows the application's menus in a bar of its own, the same items as the main
// window's bar, so an item disabled there is disabled here; the pages keep their size below.
TEST_F(PreferencesWindowProgram, TheWindowShowsTheApplicationsMenus) {
    prefs::PreferencesWindow& w = shown();
    const QMenuBar* bar = w.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(window_->menuBar(), nullptr);
    EXPECT_EQ(bar->actions(), window_->menuBar()->actions());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    const QWidget* pages = w.findChild<QWidget*>(QStringLiteral("TabPanel1"));
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->y(), bar->height());
    EXPECT_EQ(pages->y() + pages->height(), w.height()) << "the pages end at the window's foot";
}

TEST_F(PreferencesWindowProgram, AFadeFieldKeepsItsNumberWhenAWordIsTyped) {
    prefs::PreferencesWindow& w = shown();
    ASSERT_NE(window_->outputs(), nullptr);
    PlaybackTimingPage* page = window_->outputs()->playbackPage();
    ASSERT_NE(page, nullptr);
    SecondsBox* box = page->fadetimebox();
    ASSERT_TRUE(waitUntil([&] { return box->isVisible(); }, 30000));
    const int slider = page->segspeedbar()->value();
    const QString shownText = box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("abc"));
    EXPECT_EQ(box->text(), shownText);
    keytofocus::press(w, Qt::Key_Tab);
    EXPECT_EQ(page->segspeedbar()->value(), slider) << "the word was read as a length";

    // Digits among the letters are what the field takes.
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("4x"));
    EXPECT_EQ(box->text(), QStringLiteral("4"));
    keytofocus::press(w, Qt::Key_Tab);
    EXPECT_EQ(page->segspeedbar()->value(), 120);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SegueFadeLength), QStringLiteral("4.0"));
}

TEST_F(PreferencesWindowProgram, ThePlaybackCaptionsAreFoundInTheLabelArray) {
    prefs::PreferencesWindow& w = shown();
    const struct {
        int index;
        const char* text;
    } members[] = {{10, "Fade out speed:"},  {11, "seconds"},
                   {12, "Auto Trim Range:"}, {13, "seconds"},
                   {15, "Fade in speed:"},   {16, "Mic/Voiceover Music Ducking:"},
                   {17, "seconds"},          {14, "Playlist Rows:"}};
    for (const auto& m : members) {
        QLabel* label = w.stext(m.index);
        ASSERT_NE(label, nullptr) << m.index;
        EXPECT_EQ(label->text().toStdString(), m.text) << m.index;
    }
    EXPECT_NE(w.stext(11), w.stext(13));
    EXPECT_EQ(w.stext(3), nullptr);

    // A member made at run time copies member 10, with the index 0.
    QWidget* page = w.pageWidget(prefs::pageTitle(prefs::Page::Playback));
    ASSERT_NE(page, nullptr);
    auto* copy = new prefs::stext(page);
    EXPECT_EQ(copy->text(), QStringLiteral("Fade out speed:"));
    EXPECT_EQ(copy->index(), 0);
    EXPECT_EQ(copy->geometry(), QRect(156, 20, 110, 20));
    EXPECT_EQ(copy->parentWidget(), page);
    delete copy;
    EXPECT_THROW(prefs::stext{nullptr}, std::invalid_argument);
}

// The Playback and Devices pages' controls stand at their places in the page's designed area:
// none covers another, each lies inside the area, and Tab takes them in the page's order.
TEST_F(PreferencesWindowProgram, ThePlaybackAndDevicesControlsStandApartInTheirOrder) {
    prefs::PreferencesWindow& w = shown();
    const struct {
        prefs::Page page;
        std::vector<const char*> order;
    } pages[] = {
        {prefs::Page::Playback,
         {"fadetimebox", "segspeedbar", "fadeDefaultButt", "fadeinbox", "fadeinbar", "fadeindef",
          "autotrimbox", "autotrimbar", "autotrimdefault", "attbar", "attdefault",
          "playbackGlobalCueinTimeEnabled", "playbackGlobalCueinTime",
          "playbackRestrictSongLengthEnabled", "playbackRestrictSongLengthTime", "AutoGain",
          "UseSoundCheck"}},
        {prefs::Page::Devices,
         {"MicInPopup", "MicOutPopup", "hotkeyOutPop", "MIDIeditcodes", "plistOutPopChan",
          "plistOutPop", "cueOutPopChan", "cueOutPop", "dout"}},
    };
    for (const auto& p : pages) {
        const QString title = prefs::pageTitle(p.page);
        SCOPED_TRACE(title.toStdString());
        w.showMe(title, false);
        QWidget* page = w.pageWidget(title);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }, 30000));
        std::vector<QWidget*> controls;
        for (const char* name : p.order) {
            auto* control = page->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(control, nullptr) << name;
            controls.push_back(control);
        }
        const auto onScreen = [](const QWidget* c) {
            return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
        };
        const QRect area(page->mapToGlobal(QPoint(0, 0)),
                         QSize(prefs::kContentWidth, prefs::kContentHeight));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(area.contains(onScreen(controls[i]))) << p.order[i];
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(onScreen(controls[i]).intersects(onScreen(controls[j])))
                    << p.order[i] << " and " << p.order[j];
        }
        // The focus chain holds them in the page's order.
        std::vector<QWidget*> chain;
        QWidget* at = controls.front();
        for (int steps = 0; steps < 500 && chain.size() < controls.size(); ++steps) {
            if (std::find(controls.begin(), controls.end(), at) != controls.end() &&
                std::find(chain.begin(), chain.end(), at) == chain.end())
                chain.push_back(at);
            at = at->nextInFocusChain();
        }
        EXPECT_EQ(chain, controls);
    }
}

// The Devices page's MIDI Settings... button, clicked: the preferences window steps aside
// while the MIDI mapping window holds the program, centred over the main window at the top
// of its library area, and comes back once the mapping window's OK closes it.
TEST_F(PreferencesWindowProgram, TheMidiButtonHoldsTheProgramWithTheMappingWindowUntilItsOK) {
    prefs::PreferencesWindow& w = shown();
    const QString devices = prefs::pageTitle(prefs::Page::Devices);
    w.showMe(devices, false);
    QWidget* page = w.pageWidget(devices);
    ASSERT_NE(page, nullptr);
    auto* button = page->findChild<QPushButton*>(QStringLiteral("MIDIeditcodes"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isVisible(); }, 30000));
    ASSERT_TRUE(window_->midi);
    MIDIcontrolCodes& mapping = window_->midi->mapping();

    bool held = false;
    bool preferencesAside = false;
    QPoint at;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (held || QApplication::activeModalWidget() != &mapping) return;
        held = true;
        preferencesAside = !w.isVisible();
        at = mapping.pos();
        QTimer::singleShot(0, mapping.OKButton, [&] {
            QTest::mouseClick(mapping.OKButton, Qt::LeftButton, {},
                              mapping.OKButton->rect().center());
        });
    });
    watch.start(20);
    // Should OK leave the window open, the click would never return: it is closed then.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        if (!mapping.isVisible()) return;
        ADD_FAILURE() << "the mapping window stayed open after its OK";
        mapping.reject();
    });
    limit.start(20000);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    watch.stop();
    limit.stop();

    ASSERT_TRUE(held) << "the mapping window did not hold the program";
    EXPECT_TRUE(preferencesAside) << "the preferences stood over the mapping window";
    const QRect main = window_->frameGeometry();
    const int areaTop = window_->MasterLibPlayCanvas()->y();
    EXPECT_EQ(
        at, QPoint(main.left() + main.width() / 2 - mapping.width() / 2, main.top() + areaTop - 3));
    EXPECT_FALSE(mapping.isVisible());
    EXPECT_TRUE(waitUntil([&] { return w.isVisible(); }, 30000)) << "the preferences came back";
}

}  // namespace
