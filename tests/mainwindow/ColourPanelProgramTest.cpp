// The shared colour panel on the program as main() builds it: opened by the category
// editor's Set Color while that modal editor is up, it takes the pointer's clicks that Qt
// delivers to its window (a modal window blocks every window that is not its own).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include "app/menus/Menu.h"
#include "categories/cat1.h"
#include "controls/MyNSColorPanel.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"

namespace {

// A click as the window system hands it to the window holding the widget.
void clickThroughItsWindow(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
}

using ColourPanelProgram = ShownProgram;

TEST_F(ColourPanelProgram, SetColorInTheCategoryEditorOpensAPanelThatTakesClicks) {
    bool editorUp = false, panelShown = false;
    QColor before, after;
    // Looks until the editor is up in its modal showing, then works in it once.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<cat1*>(QApplication::activeModalWidget());
        if (!editor || !editor->windowHandle() || !editor->windowHandle()->isExposed()) return;
        watch.stop();
        editorUp = true;
        QTreeWidget* list = editor->catsel();
        list->setCurrentItem(list->topLevelItem(1));  // a category, not the none row
        QPushButton* setColor = editor->setColor();
        clickThroughItsWindow(setColor, setColor->rect().center());
        QColorDialog* panel = MyNSColorPanel::instance().dialog();
        panelShown = waitUntil([&] { return panel->isVisible(); }, 30000);
        before = panel->currentColor();
        // The first of the basic colours.
        for (QWidget* child : panel->findChildren<QWidget*>())
            if (QByteArray(child->metaObject()->className()).contains("WellArray")) {
                clickThroughItsWindow(child, QPoint(8, 8));
                break;
            }
        waitUntil([&] { return panel->currentColor() != before; }, 30000);
        after = panel->currentColor();
        panel->hide();
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
    });
    watch.start(20);
    // The item is the main window's: enabled once that window is the active one.
    Menu& menu = Menu::instance();
    QAction* edit = menu.item(QStringLiteral("FileEditCategories"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitUntil(
        [&] {
            menu.enableItems();
            return edit->isEnabled();
        },
        30000));
    edit->trigger();
    EXPECT_TRUE(editorUp);
    EXPECT_TRUE(panelShown);
    EXPECT_NE(after, before) << "the click reached the panel under the modal editor";
}

}  // namespace
