// The shared colour panel: changes go to the window whose tag it holds, closing delivers
// the colour once more and frees it, hiding frees it without delivering, and another
// window takes it over by opening it.
#include <gtest/gtest.h>

#include <QColorDialog>

#include "controls/MyNSColorPanel.h"

namespace {

class ColorPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = QObject::connect(&panel, &MyNSColorPanel::changedFor,
                                      [this](const QString& tag) { delivered << tag; });
    }
    void TearDown() override {
        QObject::disconnect(connection);
        panel.dialog()->hide();
    }
    void operatorPicks(const QColor& colour) { panel.dialog()->setCurrentColor(colour); }

    MyNSColorPanel& panel = MyNSColorPanel::instance();
    QStringList delivered;
    QMetaObject::Connection connection;
};

TEST_F(ColorPanelTest, ChangesGoToTheOwnerUntilClosingDeliversOnceMore) {
    panel.openFor("edit", "Select a Color", QColor(0xFFFFFF));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.color(), QColor(0xFFFFFF));
    EXPECT_TRUE(delivered.isEmpty());  // the starting colour is no change
    operatorPicks(QColor(0x102030));
    operatorPicks(QColor(0x405060));
    EXPECT_EQ(delivered, QStringList({"edit", "edit"}));
    panel.dialog()->close();
    EXPECT_EQ(delivered, QStringList({"edit", "edit", "edit"}));
    EXPECT_TRUE(panel.callBack.isEmpty());
    EXPECT_FALSE(panel.isVisible());
    operatorPicks(QColor(0x708090));
    EXPECT_EQ(delivered.size(), 3);
}

TEST_F(ColorPanelTest, HidingFreesThePanelWithoutDelivering) {
    panel.openFor("cat", "Select a Color", QColor(0x123456));
    panel.dialog()->hide();
    EXPECT_TRUE(panel.callBack.isEmpty());
    EXPECT_TRUE(delivered.isEmpty());
    operatorPicks(QColor(0x654321));
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(ColorPanelTest, AnotherOwnerTakesThePanelOver) {
    panel.openFor("edit", "Select a Color", QColor(0xFFFFFF));
    panel.openFor("text", "Select a text color.", QColor(0x00FF00));
    EXPECT_EQ(panel.title(), "Select a text color.");
    EXPECT_EQ(panel.color(), QColor(0x00FF00));
    EXPECT_TRUE(panel.isVisible());
    operatorPicks(QColor(0x0000FF));
    EXPECT_EQ(delivered, QStringList{"text"});
    panel.callBack = "nobody";
    operatorPicks(QColor(0x00FFFF));
    EXPECT_EQ(delivered, QStringList{"text"});
}

}  // namespace
