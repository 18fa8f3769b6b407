// The program's main window, as main() builds it: its background takes the theme's low
// background colour at a colour notification, and Show History with no current track opens
// nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/SkinColor.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "logging/history/PlayHistory.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/window/FormThemeColour.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"

namespace {

QColor background(const form1& window) {
    return window.centralWidget()->palette().color(QPalette::Window);
}

TEST(ThemeAndHistoryWindow, TheBackgroundFollowsTheThemeAndShowHistoryNeedsATrack) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);

    // The program made the window a colour receiver; a notification after a theme change
    // paints the low background of the new colours.
    auto* receiver = window->findChild<FormThemeColour*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(background(*window), SkinColor::toQColor(SkinColor::GlobalBackColorLow()));
    const SkinColor::Color dark = SkinColor::ListBarColor();
    SkinColor::setListBarColor(SkinColor::rgb(230, 230, 240));
    const QColor light = SkinColor::toQColor(SkinColor::GlobalBackColorLow());
    ASSERT_NE(light, SkinColor::toQColor(SkinColor::rgb(0, 0, 0)));
    receiver->PerformAction();
    EXPECT_EQ(background(*window), light);
    SkinColor::setListBarColor(dark);
    receiver->PerformAction();
    EXPECT_EQ(background(*window), SkinColor::toQColor(SkinColor::GlobalBackColorLow()));

    window->currentSelectedRecord = 0;
    const ScopedFrontWindow front(window);
    Menu::instance().commands().dispatch(QStringLiteral("FileShowHistory"));
    EXPECT_EQ(PlayHistory::current(), nullptr);

    program.finish(0);
}

}  // namespace
