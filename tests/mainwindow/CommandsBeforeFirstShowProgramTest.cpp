// Commands that reach the main window while it is still hidden behind the splash window, before
// its panes were first shown: the program made and opened as main() does, with the tick clock
// standing so that the splash window's time has not passed and the hand-over has not come when
// the command runs. File > Find then opens the library's search field with its modes, and no
// unexpected error is told. (The keys it gives the field on the shown window are the Xvfb
// control sweep's to check: this platform gives no window the keys reliably.)
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>

#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_errors.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"
#include "support/ProgramOpening.h"

namespace {

QStringList modesOf(const ZuSearchField& field) {
    QStringList modes;
    if (!field.menu) return modes;
    for (const QAction* action : field.menu->actions())
        if (!action->isSeparator()) modes << action->text();
    return modes;
}

// An error the command told is taken back before the event loop runs, where its window would
// wait for a person; whether there was one is the answer.
bool takeBackToldError() {
    const bool told = encodedecode::errorPending();
    encodedecode::discardPendingErrorForTesting();
    return told;
}

TEST(CommandsBeforeFirstShowProgram, FindOpensTheLibrarysSearchFieldWithItsModes) {
    platform::ManualTickClock clock;  // the splash window's time does not pass on its own
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    // Made and opened, hidden until the hand-over.
    qputenv("KELVARA_AUDIO", "null");
    programopening::useDataFolder(data);
    form1* window = programopening::openBehindTheSplash(program);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->startup.handOverPending);
    cPlaylistControl* library = window->cLibrary();
    ASSERT_FALSE(library->isVisible());

    EXPECT_TRUE(programopening::chooseInTheMainWindow(window, "FileFind"));
    EXPECT_FALSE(takeBackToldError());
    const ZuSearchField& field = *library->header()->search();
    EXPECT_FALSE(field.input()->isHidden());  // the field opened for the text
    const QStringList modes = modesOf(field);
    ASSERT_FALSE(modes.isEmpty());
    EXPECT_EQ(modes.first(), QStringLiteral("Search All"));
    EXPECT_EQ(modes.mid(1, 2),
              QStringList({QStringLiteral("Filter List"), QStringLiteral("Titles")}));
    // The playlist pane's field filters its own list only.
    EXPECT_EQ(modesOf(*window->cPlaylist()->header()->search()).value(0),
              QStringLiteral("Filter List"));

    // The splash window's time ends and the window shows, the panes with it: the field keeps
    // the menu it had, and the hand-over tells no error either.
    const QMenu* menu = field.menu;
    clock.advance(600);
    program.showMainWindow();
    EXPECT_TRUE(library->isVisible());
    EXPECT_EQ(field.menu, menu);
    EXPECT_FALSE(takeBackToldError());
}

}  // namespace
