#pragma once
// The track editor opened on a record as the File menu's Edit opens it, shown without its
// modal loop, so that a test goes on with it open.
#include <gtest/gtest.h>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "editor/edit1.h"
#include "mainwindow/editor/FormEditor.h"

inline edit1& editorOpenedOn(StationProgram& s, std::int64_t record) {
    Menu::instance().commands().setFrontWindowForTesting([&s]() -> QWidget* { return s.w; });
    edit1& editor = FormEditor::of(*s.w)->editor();
    editor.runModal = [](edit1& e) { e.show(); };
    s.w->currentSelectedRecord = record;
    EXPECT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
    EXPECT_TRUE(
        waitUntil([&] { return editor.isVisible() && editor.RecordNumber == record; }, 30000));
    return editor;
}
