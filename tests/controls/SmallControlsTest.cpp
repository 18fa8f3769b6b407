// The small themed controls: the bevel header's close button (press, drag, release) and
// glyph, the check box, the log-file drop field, the progress ring, the divider grip and the text
// field.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "controls/ZuBevelHeader.h"
#include "controls/ZuCheckBox.h"
#include "controls/ZuDivider.h"
#include "controls/ZuFilePathTextField.h"
#include "controls/ZuProgressRing.h"
#include "controls/myEditField.h"

// Each test here builds its own control, drives it with simulated input and checks its state, its
// signals or the pixels it paints; there is no shared fixture. Moves are hand-built events sent
// straight to the widget, so they take effect before the next line and the real pointer plays no
// part. This first test calls the two hit checks directly. At height 22 the bounds fall on half
// pixels, so a press and a drag agree at every whole X, while at height 20 the bounds are whole
// numbers and 4 and 18 count for a press only.
TEST(ZuBevelHeader, CloseButtonSpanForPressesAndDrags) {
    ZuBevelHeader header;
    struct Case {
        int height, x;
        bool press, drag;
    };
    // 22 high: diameter 15, 3.5 to 18.5. 20 high: diameter 14, 4 to 18 (presses include
    // the bounds, drags exclude them).
    const Case cases[] = {{22, 3, false, false},  {22, 4, true, true},  {22, 18, true, true},
                          {22, 19, false, false}, {20, 4, true, false}, {20, 18, true, false},
                          {20, 11, true, true}};
    for (const Case& c : cases) {
        header.resize(200, c.height);
        EXPECT_EQ(header.insideCloseButton(c.x), c.press) << c.height << " " << c.x;
        EXPECT_EQ(header.insideCloseButtonDragging(c.x, 5), c.drag) << c.height << " " << c.x;
    }
}

// Follows the close button through whole gestures. Action is emitted on release, and only if the
// button is still held down at that moment, so each gesture ends by checking the running count of
// signals.
TEST(ZuBevelHeader, ClickDragOffAndBack) {
    QWidget window;
    // The window owns the header and deletes it, so the test must not.
    auto* header = new ZuBevelHeader(&window);
    header->setGeometry(0, 0, 200, 22);
    header->caption = QStringLiteral("Library");
    window.show();
    QSignalSpy actions(header, &ZuBevelHeader::Action);
    // A move with the left button held: the button argument stays NoButton because no button
    // changed, and the held one goes in the buttons argument.
    const auto drag = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, header->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(header, &move);
    };
    const auto hover = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, header->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         {});
        QApplication::sendEvent(header, &move);
    };
    // The pointer has to be seen over the bar before a press counts, so gestures that should work
    // need a move first.
    hover(QPoint(11, 10));
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_EQ(actions.count(), 1);
    // A finished click also forgets that the pointer was over the bar, which is why the next press
    // is ignored until another move arrives.
    EXPECT_FALSE(header->mouseover());
    // Pressed again before the pointer moves: the bar does not count as under the pointer.
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_FALSE(header->mousedown());
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_EQ(actions.count(), 1);
    hover(QPoint(11, 10));

    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(11, 10));
    drag(QPoint(100, 10));
    // Leaving the button releases it at once, not just when the mouse button comes up, so the
    // release at X 100 emits nothing.
    EXPECT_FALSE(header->mousedown());
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(actions.count(), 1);

    // The press lands on the bar but off the button. The gesture is still tracked, so dragging to
    // X 11 arms the button and the release there counts.
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(100, 10));
    drag(QPoint(11, 10));
    EXPECT_TRUE(header->mousedown()) << "a drag onto the button presses it";
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_EQ(actions.count(), 2);

    // The owner's press handler takes the press: nothing is tracked.
    hover(QPoint(11, 10));
    // Returning true tells the header that the press has been dealt with, so the release that
    // follows emits nothing.
    header->onMouseDown = [](int, int) { return true; };
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_EQ(actions.count(), 2);

    // The handler is removed first, so that the missing close button alone explains why the count
    // stays at 2.
    header->onMouseDown = nullptr;
    header->closeButton = false;
    hover(QPoint(11, 10));
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_EQ(actions.count(), 2);
}

// The first case meets all the conditions, and each of the others breaks exactly one, so a failure
// points at the condition concerned.
TEST(ZuBevelHeader, TheGlyphShowsOnHoverOnlyWithoutCloseButtonUnflippedAndWithACaption) {
    struct Case {
        bool closeButton, flip;
        QString caption;
        bool glyph;
    };
    const Case cases[] = {{false, false, "Sort", true},
                          {true, false, "Sort", false},
                          {false, true, "Sort", false},
                          {false, false, "", false}};
    for (const Case& c : cases) {
        // A fresh window for each case, so no hover state carries over from the one before.
        QWidget window;
        auto* header = new ZuBevelHeader(&window);
        header->setGeometry(0, 0, 200, 22);
        header->closeButton = c.closeButton;
        header->flip = c.flip;
        header->caption = c.caption;
        window.show();
        // Taken before the pointer arrives, to compare with the position once the glyph has been
        // added.
        const int left = header->captionLeft();
        EXPECT_EQ(header->shownCaption(), c.caption);
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 5), header->mapToGlobal(QPointF(150, 5)),
                         Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(header, &move);
        // The glyph is part of the shown caption, so a text that differs from the plain caption
        // means that it is showing.
        EXPECT_EQ(header->shownCaption() != c.caption, c.glyph) << c.caption.toStdString();
        EXPECT_EQ(header->captionLeft(), left) << "the caption does not move";
    }
}

TEST(ZuBevelHeader, CaptionCentringAndTheGradientIsLighterAtTheTop) {
    ZuBevelHeader header;
    header.resize(300, 22);
    header.caption = QStringLiteral("Playlist");
    const int centred = header.captionLeft();
    header.setCaptionWidthOffset(16);
    EXPECT_EQ(header.captionLeft(), centred);
    // Half of what exceeds the starting offset of 16 moves the caption left: (116 - 16) / 2 = 50.
    header.setCaptionWidthOffset(116);
    EXPECT_EQ(header.captionLeft(), centred - 50);

    // With no caption, the sampled pixels hold the bar's gradient and no text.
    header.caption.clear();
    const QImage look = header.grab().toImage();
    const int x = 250;
    // The grabbed image can be larger than the widget on a high-density screen, so X is scaled by
    // its width over 300 and the rows are taken as fractions of its height.
    EXPECT_GT(qGray(look.pixel(x * look.width() / 300, look.height() * 0.15)),
              qGray(look.pixel(x * look.width() / 300, look.height() * 0.85)));
    // The top corners are round, the bottom ones square.
    QImage drawn(header.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    // Leaving out the window background flag keeps unpainted pixels transparent, so a low alpha in
    // the corner shows that the bar did not paint there.
    header.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_LT(qAlpha(drawn.pixel(0, 0)), 128);
    EXPECT_GT(qAlpha(drawn.pixel(1, drawn.height() - 2)), 200);
}

// The value and the icon name in pdf must change together, whether the change comes from a click
// or from setValue().
TEST(ZuCheckBox, ClicksToggleAndTheIconFollowsTheValue) {
    QWidget window;
    auto* box = new ZuCheckBox(&window);
    box->setGeometry(0, 0, 60, 15);
    box->setCaption(QStringLiteral("Lock"));
    window.show();
    EXPECT_FALSE(box->value());
    EXPECT_EQ(box->pdf, QStringLiteral("iCheckOff"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_TRUE(box->value());
    EXPECT_EQ(box->pdf, QStringLiteral("iCheckOn"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_FALSE(box->value());
    EXPECT_EQ(box->pdf, QStringLiteral("iCheckOff"));
    // Released outside: no toggle.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(7, 7));
    // X 100 is beyond the box's width of 60, so the press that began inside is abandoned.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(100, 7));
    EXPECT_FALSE(box->value());
    box->setValue(true);
    EXPECT_EQ(box->pdf, QStringLiteral("iCheckOn"));
}

namespace {

// Plays a file drop in the order Qt delivers it: the enter event first, and the drop only if the
// target accepted that. Both are handled before sendEvent returns, so the mime data can live on
// the stack.
void drop(QWidget& target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return;
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &dropped);
}

}  // namespace

TEST(ZuFilePathTextField, DropsOfLogFilesAndWhatTypingDoes) {
    // Only supplies paths. The files are never created, so the field judges a drop by its name and
    // not by what is on disk.
    QTemporaryDir dir;
    ZuFilePathTextField field;
    QSignalSpy changes(&field, &ZuFilePathTextField::TextChange);
    drop(field, dir.filePath("music.log"));
    ASSERT_TRUE(field.file().has_value());
    // The field displays the bare file name, while file() keeps hold of the file itself.
    EXPECT_EQ(field.text(), QStringLiteral("music.log"));
    EXPECT_EQ(changes.count(), 1);
    drop(field, dir.filePath("traffic.txt"));
    EXPECT_EQ(field.file()->fileName(), QStringLiteral("traffic.txt"));
    drop(field, dir.filePath("cover.jpg"));
    // A refused drop leaves the earlier file in place and does not clear the field.
    EXPECT_EQ(field.file()->fileName(), QStringLiteral("traffic.txt")) << "not a log file";
    // A typed name other than the kept file's forgets it: the field never shows one file
    // and hands over another.
    field.setText(QStringLiteral("other.log"));
    EXPECT_FALSE(field.file().has_value());
    // Puts a file back, so that clear() has something to forget.
    drop(field, dir.filePath("music.log"));
    field.clear();
    EXPECT_FALSE(field.file().has_value());
}

// One percent is 3.6 degrees, so 42.7 gives 153.72. Below 0.1 nothing is swept: 0.05 gives 0 and
// not 0.18. The sweep is held between 0 and 360, but the text is not: 150 still reads 150%. The
// text rounds down, which turns 42.7 into 42% and -0.5 into -1%.
TEST(ZuProgressRing, SweepTextAndLook) {
    struct Case {
        double percent, sweep;
        QString text;
    };
    const Case cases[] = {{0, 0, "0%"},          {0.05, 0, "0%"},    {0.1, 0.36, "0%"},
                          {42.7, 153.72, "42%"}, {100, 360, "100%"}, {150, 360, "150%"},
                          {-0.5, 0, "-1%"}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ZuProgressRing::sweepDegrees(c.percent), c.sweep, 1e-9) << c.percent;
        EXPECT_EQ(ZuProgressRing::percentText(c.percent), c.text) << c.percent;
    }
    QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Wipes the target before each drawing, then reads one pixel of the picture that Draw returns,
    // which is 200 pixels wide for the 100-wide rectangle.
    const auto ringAt = [&](double percent, QPoint at) {
        target.fill(Qt::transparent);
        QPainter g(&target);
        const QImage picture =
            ZuProgressRing::Draw(g, QRectF(0, 0, 100, 100), percent, QColor(255, 0, 0), false);
        return picture.pixelColor(at);
    };
    // 2x picture: the band lies between 2 % and 26 % in from the edge; the right side is at
    // a quarter of the sweep, the top left at the end of it.
    const QPoint right(190, 100), leftTop(40, 40), middle(100, 100), corner(2, 2);
    // 30 % sweeps 108 degrees, past the right side at 90 but well short of the top left at 315, so
    // the first point is in the ring's colour and the second still shows the track.
    EXPECT_GT(ringAt(30, right).red(), 150);
    EXPECT_LT(ringAt(30, right).green(), 10);
    EXPECT_GT(ringAt(30, leftTop).green(), 100) << "the grey track";
    EXPECT_LT(ringAt(100, leftTop).green(), 10) << "a full ring closes";
    EXPECT_EQ(ringAt(50, middle).alpha(), 0);
    EXPECT_EQ(ringAt(50, corner).alpha(), 0);
    // 153 of 255 is 60 % opacity; the small margin allows for rounding.
    EXPECT_NEAR(ringAt(50, right).alpha(), 153, 3);
}

// The strip only asks for a height through its signal. The wanted height is its own height plus
// the distance dragged, never less than 35.
TEST(ZuDivider, TheGripRowsStartADragThatAsksForAHeightOfAtLeast35) {
    QWidget window;
    window.resize(800, 400);
    auto* strip = new ZuDivider(&window);
    strip->setGeometry(0, 0, 800, 75);
    window.show();
    std::vector<int> wanted;
    QObject::connect(strip, &ZuDivider::heightWanted, [&](int h) { wanted.push_back(h); });
    const auto drag = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(strip, &move);
    };
    // Y 60 is above the grip rows; a press there starts nothing.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(200, 60));
    drag(QPoint(200, 90));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 90));
    EXPECT_TRUE(wanted.empty());
    // Y 61 at X 200 (outside the hover columns) still drags; a repeated Y asks nothing new.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(200, 70));
    drag(QPoint(200, 100));
    drag(QPoint(200, 100));
    drag(QPoint(200, 20));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 20));
    // From the press at Y 70, the drag to 100 asks for 75 + 30 = 105. The repeated 100 adds
    // nothing, and Y 20 would give 75 - 50 = 25, which is raised to 35.
    EXPECT_EQ(wanted, (std::vector<int>{105, 35}));
    EXPECT_FALSE(strip->showIcon());
    // A drag that begins elsewhere in the grip rows and steps straight to where the last one
    // let go asks for its height.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(200, 72));
    drag(QPoint(200, 20));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 20));
    // The last Y must not be remembered across presses: this drag goes straight to 20, where the
    // previous one ended, and still asks for 35.
    EXPECT_EQ(wanted, (std::vector<int>{105, 35, 35}));
}

TEST(ZuDivider, HoverOverTheGripShowsTheResizeCursorAndGuideLine) {
    QWidget window;
    auto* strip = new ZuDivider(&window);
    strip->setGeometry(0, 0, 800, 75);
    // Supplies the X at which the guide line has to stop; the pixel checks below lie on either
    // side of 91.
    strip->guideLineEnd = [] { return 91; };
    window.show();
    const auto hover = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         {});
        QApplication::sendEvent(strip, &move);
    };
    struct Case {
        QPoint at;
        bool hover;
    };
    // The hover area covers columns 11 to 74 from row 61 down. The first two points are its
    // opposite corners and the other three lie one pixel outside it, to the left, to the right and
    // above.
    for (const Case c : {Case{{11, 61}, true}, Case{{74, 74}, true}, Case{{10, 70}, false},
                         Case{{75, 70}, false}, Case{{40, 60}, false}}) {
        hover(c.at);
        EXPECT_EQ(strip->showIcon(), c.hover) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(strip->cursor().shape(), c.hover ? Qt::SizeVerCursor : Qt::ArrowCursor);
    }
    // The last case left the grip, so the pointer has to come back before the hover look can be
    // drawn.
    hover(QPoint(40, 70));
    QImage drawn(strip->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    strip->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(qAlpha(drawn.pixel(80, 69)), 0) << "the guide line";
    EXPECT_EQ(qAlpha(drawn.pixel(95, 69)), 0) << "it ends at the compact deck";
    EXPECT_GT(qAlpha(drawn.pixel(20, 65)), 0) << "the grip";
}

TEST(myEditField, FocusSelectsAllUntilTheFirstClickAndReturnsBecomeTabs) {
    QWidget window;
    // A second field gives the focus somewhere to go, so that the field under test can lose it and
    // receive it again.
    auto* before = new myEditField(&window);
    auto* field = new myEditField(&window);
    field->move(0, 30);
    field->setText(QStringLiteral("Title"));
    window.show();
    window.activateWindow();
    // Focus reaches a widget only while its window is active, so every check below depends on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
    const auto allSelected = [&] { return field->selectedText() == QStringLiteral("Title"); };
    // Moves the focus away first: setting it on a field that already has it would send no focus
    // event and test nothing.
    const auto tabIn = [&](Qt::FocusReason reason) {
        before->setFocus(Qt::OtherFocusReason);
        field->setFocus(reason);
    };
    // Never clicked: the keyboard and the program's own focus select all; leaving collapses.
    for (const Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason}) {
        tabIn(reason);
        EXPECT_TRUE(allSelected()) << reason;
        before->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(field->hasSelectedText()) << "leaving collapses the selection";
    }
    // None of the focus changes so far came from a mouse click, so the flag must still be off;
    // once it is set, the field stops selecting everything.
    EXPECT_FALSE(field->clickedFocus);
    // A click places the caret, and from then on no focus selects all.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->clickedFocus);
    EXPECT_FALSE(allSelected());
    tabIn(Qt::TabFocusReason);
    EXPECT_FALSE(allSelected()) << "the click is remembered";
    field->setText(QStringLiteral("a\rb\nc"));
    // Only the carriage return is turned into a tab; the line feed stays as it was.
    EXPECT_EQ(field->text(), QStringLiteral("a\tb\nc"));
}

TEST(myEditArea, CtrlAWithOrWithoutShiftSelectsAllAndAPlainATypes) {
    myEditArea area;
    area.setPlainText(QStringLiteral("one\ntwo"));
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        // Drops the selection left by the previous round, so each key combination has to select
        // the text by itself.
        area.moveCursor(QTextCursor::End);
        QTest::keyClick(&area, Qt::Key_A, held);
        // Qt separates paragraphs in a selection with U+2029, not with a line feed.
        EXPECT_EQ(area.textCursor().selectedText(), QStringLiteral("one\u2029two")) << held;
        EXPECT_EQ(area.toPlainText(), QStringLiteral("one\ntwo"));
    }
    // The whole text is still selected from the loop, and typing would replace it. With the caret
    // at the end and nothing selected, the letter is appended.
    area.moveCursor(QTextCursor::End);
    QTest::keyClick(&area, Qt::Key_A);
    EXPECT_EQ(area.toPlainText(), QStringLiteral("one\ntwoa"));
}
