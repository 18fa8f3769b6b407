// The deck's icon button: the control set's button that, while held, repeats its drag at the
// display rate and reports a release outside it too, so a held seek always ends.
#include <gtest/gtest.h>

#include <QTest>

#include "decks/DeckButtons.h"
#include "support/WaitUntil.h"

namespace {

TEST(DeckButton, AHeldButtonRepeatsItsDragAndReportsAReleaseOutside) {
    QWidget face;
    decks::ZuButton button(&face);
    button.setGeometry(10, 10, 32, 24);
    int drags = 0, released = 0, upsInside = 0;
    QObject::connect(&button, &decks::ZuButton::MouseDrag, [&](int, int) { ++drags; });
    QObject::connect(&button, &decks::ZuButton::Released, [&](int, int) { ++released; });
    QObject::connect(&button, &decks::ZuButton::MouseUp, [&] { ++upsInside; });

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(waitUntil([&] { return drags >= 3; }));  // no pointer move needed
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(upsInside, 0);
    const int dragsAtRelease = drags;
    // The repeat shows no sign of its own that it has ended: a few of its steps pass here.
    waitUntil([] { return false; }, 60);
    EXPECT_EQ(drags, dragsAtRelease);  // the repeat ends with the release
}

}  // namespace
