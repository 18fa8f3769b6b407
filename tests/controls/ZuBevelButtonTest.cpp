// The bevel switch: a press flips its value before Action runs, whatever its style; a push-on
// style shows the value; writing the value from code raises nothing.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/ZuBevelButton.h"

TEST(ZuBevelButton, APressFlipsTheValueBeforeActionAndThePushOnStyleShowsIt) {
    for (const int style : {1, 0}) {
        ZuBevelButton button("Learn");
        button.setPushStyle(style);
        button.resize(148, 22);
        std::vector<bool> seen;
        QObject::connect(&button, &ZuBevelButton::Action, [&] { seen.push_back(button.value()); });
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(seen, (std::vector<bool>{true, false})) << style;
        EXPECT_EQ(button.isCheckable(), style == 1);
        EXPECT_FALSE(button.isChecked());
    }
}

TEST(ZuBevelButton, WritingTheValueShowsItWithoutAction) {
    ZuBevelButton button;
    button.setPushStyle(1);
    int actions = 0;
    QObject::connect(&button, &ZuBevelButton::Action, [&] { ++actions; });
    button.setValue(true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(actions, 0);
    // A shown state out of step with the value follows the value again at the next press.
    button.setChecked(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.value());
    EXPECT_FALSE(button.isChecked());
}
