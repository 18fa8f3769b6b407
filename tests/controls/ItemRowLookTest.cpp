// The rows' look laid over a list or tree widget's own delegate: the rows take the height,
// the first column's text starts at the offset, and the view's own editing still works.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "controls/ItemRowLook.h"

namespace {

// The leftmost column of the row that holds a dark pixel (the text), or -1.
int firstDarkColumn(QListWidget& list, QListWidgetItem* item) {
    list.viewport()->repaint();
    const QImage shot = list.viewport()->grab().toImage();
    const QRect row = list.visualItemRect(item);
    for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 96) return x;
    return -1;
}

TEST(ItemRowLook, RowsTakeTheHeightInListsAndTrees) {
    QListWidget list;
    list.setUniformItemSizes(true);
    QTreeWidget tree;
    tree.setUniformRowHeights(true);
    for (int i = 0; i < 3; ++i) {
        new QListWidgetItem(QStringLiteral("row %1").arg(i), &list);
        new QTreeWidgetItem(&tree, {QStringLiteral("row %1").arg(i)});
    }
    list.resize(200, 200);
    tree.resize(200, 200);
    list.show();
    tree.show();
    for (int height : {16, 41, 14}) {
        itemrowlook::set(&list, height);
        itemrowlook::set(&tree, height);
        QApplication::processEvents();
        EXPECT_EQ(list.visualItemRect(list.item(2)).height(), height);
        EXPECT_EQ(tree.visualItemRect(tree.topLevelItem(2)).height(), height);
        EXPECT_EQ(itemrowlook::rowHeight(&list), height);
    }
    // Rows added later take it too.
    new QListWidgetItem(QStringLiteral("late"), &list);
    QApplication::processEvents();
    EXPECT_EQ(list.visualItemRect(list.item(3)).height(), 14);
}

TEST(ItemRowLook, TheFirstColumnsTextStartsAtTheOffset) {
    QListWidget list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    list.setPalette(palette);
    auto* item = new QListWidgetItem(QStringLiteral("WWW"), &list);
    list.resize(200, 100);
    list.show();
    itemrowlook::set(&list, 20);
    QApplication::processEvents();
    const int natural = firstDarkColumn(list, item);
    ASSERT_GE(natural, 0);
    ASSERT_LT(natural, 30);
    itemrowlook::set(&list, 20, 40);
    QApplication::processEvents();
    const int moved = firstDarkColumn(list, item);
    EXPECT_GE(moved, 40);
    EXPECT_LT(moved, 43);
    // An offset short of where the style puts the text moves nothing.
    itemrowlook::set(&list, 20, 1);
    QApplication::processEvents();
    EXPECT_EQ(firstDarkColumn(list, item), natural);
}

TEST(ItemRowLook, TheViewsOwnEditingStillCommits) {
    QListWidget list;
    auto* item = new QListWidgetItem(QStringLiteral("old"), &list);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list.resize(200, 100);
    list.show();
    itemrowlook::set(&list, 18, 10);
    list.editItem(item);
    QApplication::processEvents();
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("new"));
    const QPointer<QLineEdit> open = editor;
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits and closes in a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item->text(), "new");
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "the editor closed";
}

}  // namespace
