#pragma once
// A test of the program as main() builds it: its own settings store and data folder, the
// null audio device, and the main window opened and shown before the test body runs; its menu
// items are chosen through their keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/menus/Menu.h"
#include "playback/AVEngineTestSupport.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

class ShownProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data_.isValid());
        programopening::useDataFolder(data_);
        window_ = programopening::openAndShow(program_);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(waitUntil([&] { return window_->isVisible(); }, 30000));
    }
    void TearDown() override { program_.finish(0); }
    // A menu item chosen through its key, typed into the main window as the window system
    // hands keys over.
    void typeMenuKey(const char* item) {
        ASSERT_TRUE(enableMenuItemsInFront(window_));
        QAction* action = Menu::instance().item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr);
        ASSERT_FALSE(action->shortcut().isEmpty()) << item;
        const QKeyCombination key = action->shortcut()[0];
        window_->activateWindow();
        QTest::keyClick(window_->windowHandle(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }

    TestSettings settings_;
    QTemporaryDir data_;
    Program program_;
    form1* window_ = nullptr;
};
