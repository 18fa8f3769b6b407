// The category windows of the program as main() builds it. The Category Settings window from
// the Playlist menu: every tab shows its whole bottom row (Change To, Reshuffle Now, Set Cue and
// OK), and the Rotation Order tab opens each category at its own cue, not at the row another
// category was scrolled to, and sorts it by its Title and Artist headings. The category browser's
// Audio and Video toggles: each shows whether it is on, chooses the kinds of tracks the library
// pane lists, and one of them stays on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/CatBrowserControl.h"
#include "categories/CategorySettings.h"
#include "categories/RotationOrderList.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"

namespace {

// Runs the menu item and hands its modal window to `inspect`, then closes it.
void withModal(const char* item, const std::function<void(CategorySettings&)>& inspect) {
    bool seen = false;
    int waits = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = dynamic_cast<CategorySettings*>(QApplication::activeModalWidget());
        if (window && window->isVisible() && !seen) {
            seen = true;
            inspect(*window);
            window->hide();
        } else if (QWidget* other = QApplication::activeModalWidget(); other && ++waits > 250) {
            other->hide();
        }
    });
    poll.start(20);
    Menu::instance().item(QString::fromLatin1(item))->trigger();
    poll.stop();
    EXPECT_TRUE(seen) << item;
}

// Whether the control lies wholly inside the page that holds it.
bool wholeOnItsPage(const QWidget* control) {
    const QWidget* page = control->parentWidget();
    return control->isVisibleTo(page) && page->rect().contains(control->geometry());
}

void choose(QComboBox* popup, const QString& name) {
    QTest::mouseClick(popup, Qt::LeftButton);  // the menu is filled as it opens
    QApplication::processEvents();
    if (QWidget* list = popup->view()) list->hide();
    const int row = popup->findText(name);
    ASSERT_GE(row, 0) << name.toStdString();
    popup->setCurrentIndex(row);
    emit popup->activated(row);
}

// The program in administration mode, its main window the front one for the menus.
struct AdminProgram {
    AdminProgram() {
        window = programopening::openOnTheNullDevice(program, data);
        if (!window) return;
        front.emplace(window);
        window->adminmode = true;
    }
    ~AdminProgram() { program.finish(0); }
    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
    std::optional<ScopedFrontWindow> front;
};

TEST(CategorySettingsProgram, TheWindowShowsItsButtonsAndEachRotationAtItsOwnCue) {
    AdminProgram p;
    ASSERT_NE(p.window, nullptr);
    QTemporaryDir& data = p.data;

    // "Long" with 60 tracks, its next track at row 50; "Short" with 40, next at row 2.
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Long/Short"));
    for (int i = 0; i < 100; ++i) {
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, QStringLiteral("Track %1").arg(i, 2, 10, QLatin1Char('0')));
        db.artist(r, 0, QStringLiteral("Artist %1").arg(i));
        db.filepath(r, 0, data.filePath(QStringLiteral("t%1.mp3").arg(i)));
        db.categories(r, 0, i < 60 ? QStringLiteral("Long") : QStringLiteral("Short"));
    }
    db.sortDatabase(-1);
    const zuDb::Index longCat = db.shoeboxGetCategoryRecord(QStringLiteral("Long"));
    const zuDb::Index shortCat = db.shoeboxGetCategoryRecord(QStringLiteral("Short"));
    ASSERT_GT(longCat, 0);
    ASSERT_GT(shortCat, 0);
    for (const zuDb::Index c : {longCat, shortCat}) db.shoeboxLoad(c);
    db.shoebox(1, static_cast<int>(longCat), 50);
    db.shoebox(1, static_cast<int>(shortCat), 2);
    Menu::instance().enableItems();

    withModal("PlaylistCategorySettings", [&](CategorySettings& w) {
        QTabWidget* tabs = w.TabPanel1();
        EXPECT_TRUE(w.editReshuffle()->isVisibleTo(w.editReshuffle()->parentWidget()));
        for (QWidget* control :
             {static_cast<QWidget*>(w.editReshuffle()), static_cast<QWidget*>(w.OKbutt1())})
            EXPECT_TRUE(wholeOnItsPage(control)) << control->objectName().toStdString();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QPoint at = tabs->tabBar()->tabRect(tab).center();
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, at);
            ASSERT_EQ(tabs->currentIndex(), tab);
            for (QPushButton* button : tabs->widget(tab)->findChildren<QPushButton*>())
                EXPECT_TRUE(wholeOnItsPage(button))
                    << "tab " << tab << " " << button->objectName().toStdString();
        }

        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        RotationOrderList* list = w.RotationTrackList();
        choose(w.RotationCategory(), QStringLiteral("Long"));
        ASSERT_EQ(list->topLevelItemCount(), 60);
        EXPECT_GT(list->verticalScrollBar()->value(), 0);  // the cue row is brought into view
        choose(w.RotationCategory(), QStringLiteral("Short"));
        ASSERT_EQ(list->topLevelItemCount(), 40);
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(list->itemAt(QPoint(4, 2)), list->topLevelItem(0));
        // Back to the long one: scrolled to its own cue again, not left at the top.
        choose(w.RotationCategory(), QStringLiteral("Long"));
        EXPECT_EQ(list->itemAt(QPoint(4, 2)), list->topLevelItem(45));
    });
}

// The Title and Artist headings of the Rotation Order tab sort its rows, each click the
// other way round, and the sorted order is the rotation the library keeps.
TEST(CategorySettingsProgram, TheHeadingsSortTheRotationOrderAndTheOrderIsKept) {
    AdminProgram p;
    ASSERT_NE(p.window, nullptr);
    QTemporaryDir& data = p.data;
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Mix/Other"));
    const QStringList titles{"Echo", "Bravo", "Delta", "Alpha", "Charlie"};
    for (int i = 0; i < titles.size(); ++i) {
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, titles[i]);
        db.artist(r, 0, QStringLiteral("Artist %1").arg(i));
        db.filepath(r, 0, data.filePath(QStringLiteral("m%1.mp3").arg(i)));
        db.categories(r, 0, QStringLiteral("Mix"));
    }
    const zuDb::Index other = db.newRecord();
    db.title(other, 0, QStringLiteral("Other"));
    db.filepath(other, 0, data.filePath(QStringLiteral("o.mp3")));
    db.categories(other, 0, QStringLiteral("Other"));
    db.sortDatabase(-1);
    Menu::instance().enableItems();

    withModal("PlaylistCategorySettings", [&](CategorySettings& w) {
        QTabWidget* tabs = w.TabPanel1();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        RotationOrderList* list = w.RotationTrackList();
        const auto column = [&](int c) {
            QStringList shown;
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                shown << list->topLevelItem(r)->text(c);
            return shown;
        };
        const auto pressHeading = [&](int c) {
            QHeaderView* header = list->header();
            const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                            header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        };
        choose(w.RotationCategory(), QStringLiteral("Mix"));
        ASSERT_EQ(list->topLevelItemCount(), 5);
        pressHeading(0);
        const QStringList ascending{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        EXPECT_EQ(column(0), ascending);
        // Shown again from the library: the sorted order is the rotation now.
        choose(w.RotationCategory(), QStringLiteral("Other"));
        choose(w.RotationCategory(), QStringLiteral("Mix"));
        EXPECT_EQ(column(0), ascending);
        pressHeading(0);
        pressHeading(0);
        EXPECT_EQ(column(0), (QStringList{"Echo", "Delta", "Charlie", "Bravo", "Alpha"}));
        pressHeading(1);
        EXPECT_EQ(column(1),
                  (QStringList{"Artist 0", "Artist 1", "Artist 2", "Artist 3", "Artist 4"}));
    });
}

// The lightest pixel of the button as the panel shows it: its caption, light on a toggle
// that is on and dark on one that is off.
int lightest(ZuPushButton* button) {
    const QImage image = button->parentWidget()->grab(button->geometry()).toImage();
    // The middle of the button, where its caption stands: the footer bar behind its rounded
    // corners is lighter than an unlit caption.
    int most = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            most = std::max(most, image.pixelColor(x, y).lightness());
    return most;
}

void press(ZuPushButton* button) {
    QWidget* inner = button->childAt(button->rect().center());
    QWidget* target = inner ? inner : button;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

TEST(CategoryBrowserProgram, TheMediaTogglesShowTheirStateAndChooseWhatIsListed) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    form1* window = programopening::openOnTheNullDevice(program, data);
    ASSERT_NE(window, nullptr);
    zuDb& db = zuDbMod::zuData();
    for (const char* name : {"one.mp3", "two.mp3", "clip.mp4"}) {
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, QString::fromLatin1(name));
        db.filepath(r, 0, data.filePath(QString::fromLatin1(name)));
    }
    db.sortDatabase(-1);
    ASSERT_TRUE(Menu::instance().commands().dispatchTo(window, QStringLiteral("FileShowCategory")));
    CatBrowserControl* browser = window->CatBrowser;
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(waitUntil([&] { return browser->isVisible(); }, 30000));
    ZuPushButton* audio = browser->includeAudio();
    ZuPushButton* video = browser->includeVideo();
    ZuList* listed = window->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return listed->listCount == 3; }, 30000));
    EXPECT_TRUE(audio->Value());
    EXPECT_TRUE(video->Value());
    // Both drawn in the panel, alike and settled (the same look a tenth of a second later),
    // before they are looked at.
    int on = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            on = lightest(audio);
            if (on == 0 || lightest(video) != on) return false;
            QTest::qWait(100);
            return lightest(audio) == on && lightest(video) == on;
        },
        30000))
        << "the toggles are not drawn alike: " << lightest(audio) << " " << lightest(video);
    // The drawn buttons show their whole captions.
    for (ZuPushButton* button : {audio, video}) {
        ASSERT_TRUE(button->showsDrawn());
        EXPECT_EQ(button->b1()->fittedCaption(), button->Caption());
    }

    // Audio off: the pane lists the video alone; the button keeps its highlight while the
    // pointer stays on it, and looks off once the pointer has left it.
    QCursor::setPos(audio->mapToGlobal(audio->rect().center()));
    press(audio);
    EXPECT_FALSE(audio->Value());
    EXPECT_EQ(audio->b1()->shownPicture(), ZuPushButtonV1::ButtNormalOver);
    QCursor::setPos(browser->mapToGlobal(QPoint(1, 1)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(audio->b1(), &leave);
    EXPECT_EQ(audio->b1()->shownPicture(), ZuPushButtonV1::ButtNormal);
    EXPECT_TRUE(waitUntil([&] { return on > lightest(audio) + 10 && lightest(video) == on; }))
        << "on " << on << ", audio " << lightest(audio) << ", video " << lightest(video);
    EXPECT_EQ(listed->listCount, 1);
    // Video off as well: Audio comes back on, and the pane lists the audio tracks.
    press(video);
    EXPECT_FALSE(video->Value());
    EXPECT_TRUE(audio->Value());
    QTest::mouseMove(browser, QPoint(1, 1));
    EXPECT_TRUE(waitUntil([&] { return lightest(audio) == on; }))
        << "on " << on << ", audio " << lightest(audio);
    EXPECT_EQ(listed->listCount, 2);
    program.finish(0);
}

}  // namespace
