// The shared alert's own form: each dialog type's buttons (left to right) and keys answer their
// codes, the window keeps its frames, Find stays up until a file is picked, the trash option
// travels in and out of the remove question, an invalid type is reported and refused without a
// window, one alert is up at a time (a question asked meanwhile is refused, a notice waits),
// only the quit question confirms itself when nobody answers, and nothing waits for an answer
// while the program starts up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "controls/ZuLabelColor.h"
#include "controls/bigtext.h"
#include "controls/bigtextForm.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

namespace {

// Runs `act` on the next alert once it is on screen.
void whenShown(std::function<void(bigtextForm&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* box = qobject_cast<bigtextForm*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*box);
        }
    });
    poll->start(10);
}

// The alert's themed buttons on show, from the left.
QList<ZuPushButton*> shownButtons(bigtextForm& box) {
    QList<ZuPushButton*> buttons;
    for (ZuPushButton* button : box.findChildren<ZuPushButton*>())
        if (button->isVisibleTo(&box)) buttons << button;
    std::sort(buttons.begin(), buttons.end(),
              [](ZuPushButton* a, ZuPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

ZuPushButton* buttonWithText(bigtextForm& box, const QString& text) {
    for (ZuPushButton* button : shownButtons(box))
        if (button->Caption() == text) return button;
    return nullptr;
}

QStringList buttonTexts(bigtextForm& box) {
    QStringList texts;
    for (ZuPushButton* button : shownButtons(box)) texts << button->Caption();
    return texts;
}

void clickWhenShown(const QString& text) {
    whenShown([text](bigtextForm& box) {
        EXPECT_EQ(ThemedButtons::plainButtons(box), QStringList());
        ZuPushButton* button = buttonWithText(box, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        ThemedButtons::click(button);
    });
}

class AlertErrorLines final : public encodedecode::ErrorReportService {
  public:
    void Dialog(const QString& line, const QString&, std::int64_t) override { lines << line; }
    void logLineWithTimeStamp(const QString&) override {}
    void logLine(const QString&) override {}
    QStringList lines;
};

}  // namespace

TEST(Bigtext, EachTypesButtonsAnswerTheirCodes) {
    struct Case {
        int type;
        QString ok, cancel, press;
        QStringList buttons;
        std::int64_t answer;
    };
    const QString scan = QStringLiteral("Scan for all missing files");
    const Case cases[] = {
        {0, "Clear", "Continue", "Continue", {"Continue", "Clear"}, 1},
        {0, "Clear", "Continue", "Clear", {"Continue", "Clear"}, 2},
        {0, "", "", "OK", {"Cancel", "OK"}, 2},
        {1, "", "", "OK", {"OK"}, 2},
        {2, "", "", "Remove", {scan, "Find", "Remove", "OK"}, 1},
        {2, "", "", "OK", {scan, "Find", "Remove", "OK"}, 2},
        {2, "", "", scan, {scan, "Find", "Remove", "OK"}, 3},
        {3, "", "", "Remove", {"Cancel", "Remove"}, 2},
        {3, "", "", "Cancel", {"Cancel", "Remove"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " press " << c.press.toStdString());
        QStringList seen;
        whenShown([&](bigtextForm& box) {
            seen = buttonTexts(box);
            ThemedButtons::click(buttonWithText(box, c.press));
        });
        EXPECT_EQ(
            bigtext::instance().dialog(QStringLiteral("Message"), c.type, c.ok, c.cancel, false),
            c.answer);
        EXPECT_EQ(seen, c.buttons);
    }
}

TEST(Bigtext, KeysAnswerAsTheButtons) {
    struct Case {
        int type;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t answer;
    };
    // Escape (and Ctrl+.) keeps the record in the missing-file prompt and refuses elsewhere;
    // Return and Enter confirm in every type.
    const Case cases[] = {
        {0, Qt::Key_Escape, Qt::NoModifier, 1},      {2, Qt::Key_Escape, Qt::NoModifier, 2},
        {3, Qt::Key_Escape, Qt::NoModifier, 1},      {0, Qt::Key_Period, Qt::ControlModifier, 1},
        {2, Qt::Key_Period, Qt::ControlModifier, 2}, {0, Qt::Key_Return, Qt::NoModifier, 2},
        {3, Qt::Key_Enter, Qt::NoModifier, 2},       {1, Qt::Key_Return, Qt::NoModifier, 2},
    };
    for (const Case& c : cases) {
        whenShown([&](bigtextForm& box) { QTest::keyClick(&box, Qt::Key(c.key), c.modifiers); });
        EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Message"), c.type, QString(),
                                             QString(), false),
                  c.answer)
            << "type " << c.type << " key " << c.key;
    }
}

TEST(Bigtext, WithTheGraveAccentHeldReturnIsAHotKeyAndLeavesTheAlertUp) {
    bool stillUp = false;
    whenShown([&](bigtextForm& box) {
        QTest::keyPress(&box, Qt::Key_QuoteLeft);
        QTest::keyClick(&box, Qt::Key_Return);
        stillUp = box.isVisible();
        QTest::keyRelease(&box, Qt::Key_QuoteLeft);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Message"), 0, QString(), QString(), false),
              1);
    EXPECT_TRUE(stillUp);
}

TEST(Bigtext, TheOwnFormKeepsItsFramesAndShowsTheMessageAsPlainText) {
    QSize size;
    QRect okFrame, labelFrame;
    QString text;
    whenShown([&](bigtextForm& box) {
        size = box.size();
        okFrame = box.bOK->geometry();
        labelFrame = box.Label1->geometry();
        text = box.Label1->text();
        ThemedButtons::click(box.bOK);
    });
    bigtext::instance().dialog(QStringLiteral("Rock & Roll <b>Hits</b>\rsecond line"));
    EXPECT_EQ(size, QSize(485, 186));
    EXPECT_EQ(okFrame, QRect(380, 144, 88, 29));
    EXPECT_EQ(labelFrame, QRect(20, 14, 445, 120));
    EXPECT_EQ(text, QStringLiteral("Rock & Roll <b>Hits</b>\nsecond line"));
}

TEST(Bigtext, FindStaysUpWhenNothingIsPickedAndAnswersFiveWithTheFile) {
    // The open-file dialog is the platform's: here Find's action is answered by the test.
    bigtext& alert = bigtext::instance();
    alert.setMissingfile(QStringLiteral("Song.mp3"));
    int asked = 0;
    bool upAfterCancelledFind = false;
    whenShown([&](bigtextForm& box) {
        box.findAction = [&] { return ++asked == 2; };
        ThemedButtons::click(box.bFind);
        upAfterCancelledFind = box.isVisible() && box.bFind->isVisible();
        ThemedButtons::click(box.bFind);
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Where is Song.mp3?"), 2, QString(), QString(), false),
              5);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(upAfterCancelledFind);
}

TEST(Bigtext, TheTrashOptionStartsAsSetAndKeepsItsLastStateWhicheverButton) {
    bigtext& alert = bigtext::instance();
    for (const QString& press : {QStringLiteral("Remove"), QStringLiteral("Cancel")}) {
        alert.setTrashFile(true);
        bool startedChecked = false;
        whenShown([&](bigtextForm& box) {
            startedChecked = box.trashfile->isVisible() && box.trashfile->isChecked();
            box.trashfile->setChecked(false);
            ThemedButtons::click(buttonWithText(box, press));
        });
        alert.dialog(QStringLiteral("Remove 2 tracks?"), 3, QString(), QString(), false);
        EXPECT_TRUE(startedChecked);
        EXPECT_FALSE(alert.trashFile()) << press.toStdString();
    }
}

TEST(Bigtext, AnInvalidTypeIsReportedAndRefusedWithoutAWindow) {
    AlertErrorLines errors;
    ScopedSeam<encodedecode::ErrorReportService> seam(&errors);
    for (const int type : {4, -1}) {
        waitUntil([] { return !encodedecode::errorPending(); });
        errors.lines.clear();
        bool windowShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != nullptr) windowShown = true;
        });
        watch.start(1);
        EXPECT_EQ(
            bigtext::instance().dialog(QStringLiteral("Go on?"), type, QString(), QString(), false),
            0);
        const QString line = QStringLiteral("Invalid Dialog Type: ") + QString::number(type);
        EXPECT_TRUE(waitUntil([&] { return errors.lines.contains(line); })) << type;
        EXPECT_FALSE(windowShown);
    }
}

TEST(Bigtext, AQuestionAskedWhileOneIsUpIsRefusedAndTheFirstKeepsItsAnswer) {
    bigtext& alert = bigtext::instance();
    std::int64_t secondAnswer = -1;
    QStringList firstButtons;
    whenShown([&](bigtextForm& box) {
        // A timer of the main window asks while the operator still reads the first question.
        secondAnswer =
            alert.dialog(QStringLiteral("Replace the track?"), 0, QString(), QString(), false);
        firstButtons = buttonTexts(box);
        ThemedButtons::click(buttonWithText(box, QStringLiteral("Clear")));
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Clear the playlist?"), 0, QStringLiteral("Clear"),
                           QStringLiteral("Continue"), false),
              2);
    EXPECT_EQ(secondAnswer, 0);
    EXPECT_EQ(firstButtons, (QStringList{"Continue", "Clear"}));
    EXPECT_FALSE(alert.isShowing());
}

TEST(Bigtext, ANoticeAskedWhileAnAlertIsUpIsShownAfterIt) {
    bigtext& alert = bigtext::instance();
    QString laterText;
    whenShown([&](bigtextForm& box) {
        alert.dialog(QStringLiteral("The library was saved."));
        EXPECT_EQ(alert.waitingNotices(), 1u);
        ThemedButtons::click(buttonWithText(box, QStringLiteral("OK")));
        whenShown([&](bigtextForm& later) {
            laterText = later.Label1->text();
            ThemedButtons::click(buttonWithText(later, QStringLiteral("OK")));
        });
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Go on?"), 0, QString(), QString(), false), 2);
    EXPECT_TRUE(waitUntil([&] { return !laterText.isEmpty() && !alert.isShowing(); }));
    EXPECT_EQ(laterText, QStringLiteral("The library was saved."));
    EXPECT_EQ(alert.waitingNotices(), 0u);
}

// A notice whose trouble ended while it waited behind a question is not shown after it, a
// notice of another text still is; a notice shown without waiting goes when withdrawn. Neither
// is kept as one that closed unread.
TEST(Bigtext, AWithdrawnNoticeIsNotShownLater) {
    bigtext& alert = bigtext::instance();
    UiServicesDouble ui;
    const QString over = QStringLiteral("The play log cannot be written right now.");
    QStringList shownAfter;
    whenShown([&](bigtextForm& box) {
        alert.dialog(over);
        alert.dialog(QStringLiteral("The library was saved."));
        alert.withdrawNotice(over);
        EXPECT_EQ(alert.waitingNotices(), 1u);
        ThemedButtons::click(buttonWithText(box, QStringLiteral("OK")));
        whenShown([&](bigtextForm& later) {
            shownAfter << later.Label1->text();
            ThemedButtons::click(buttonWithText(later, QStringLiteral("OK")));
        });
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Go on?"), 0, QString(), QString(), false), 2);
    EXPECT_TRUE(waitUntil([&] { return !shownAfter.isEmpty() && !alert.isShowing(); }));
    EXPECT_EQ(shownAfter, QStringList{QStringLiteral("The library was saved.")});
    EXPECT_EQ(alert.waitingNotices(), 0u);

    const auto notices = [] {
        QList<bigtextForm*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<bigtextForm*>(w); box && box->isVisible()) shown << box;
        return shown;
    };
    alert.noticeWithoutWaiting(over);
    ASSERT_EQ(notices().size(), 1);
    alert.withdrawNotice(over);
    EXPECT_TRUE(waitUntil([&] { return notices().isEmpty(); }));
    EXPECT_TRUE(ui.logLines.isEmpty()) << ui.logLines.join(u'|').toStdString();
}

TEST(Bigtext, OnlyTheQuitQuestionConfirmsItselfWhenNobodyAnswers) {
    bigtext& alert = bigtext::instance();
    alert.autoConfirmSeconds = 2;
    struct Case {
        QString ok;
        std::int64_t answer;
        QStringList countdown;
    };
    const Case cases[] = {
        // The line that shows 0 is up only within the tick that confirms.
        {QStringLiteral("Quit"), 2, {"Will quit in 2 seconds.", "Will quit in 1 seconds."}},
        {QStringLiteral("Clear"), 1, {}},
        {QString(), 1, {}},
    };
    for (const Case& c : cases) {
        // Each line the countdown shows, in order.
        QStringList countdown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<bigtextForm*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->autoConfirmLabel->isVisible()) return;
            const QString line = box->autoConfirmLabel->text();
            if (line.isEmpty()) return;
            if (countdown.isEmpty() || countdown.last() != line) countdown << line;
        });
        watch.start(5);
        EXPECT_EQ(alert.dialog(QStringLiteral("Are you sure?"), 0, c.ok, QString(), true), c.answer)
            << c.ok.toStdString();
        EXPECT_EQ(countdown, c.countdown) << c.ok.toStdString();
    }
    alert.autoConfirmSeconds = bigtext::kAutoConfirmSeconds;
}

// The start-up's notices never hold it: each shows on its own window and the caller goes
// on at once; nobody answering, it closes itself, and a question takes its safe answer.
TEST(Bigtext, WhileStartingUpNothingWaitsForAnAnswer) {
    bigtext& alert = bigtext::instance();
    alert.startupSeconds = 1;
    alert.readingPace = 1000;  // the notices close at the start-up's time
    encodedecode::setStartingup(true);
    const auto notices = [] {
        QList<bigtextForm*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<bigtextForm*>(w); box && box->isVisible()) shown << box;
        return shown;
    };
    alert.dialog(QStringLiteral("The library database file looks damaged."));
    alert.dialog(QStringLiteral("A second notice."));
    const QList<bigtextForm*> shown = notices();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(alert.isShowing());
    EXPECT_FALSE(shown[0]->isModal());
    EXPECT_TRUE(waitUntil([&] { return notices().isEmpty(); }, 30000));
    // Questions: the refusing answer, and the missing-file prompt keeps the record.
    EXPECT_EQ(alert.dialog(QStringLiteral("Move the files?"), 0, QString(), QString(), false), 1);
    EXPECT_EQ(alert.dialog(QStringLiteral("Where is it?"), 2, QString(), QString(), false), 2);
    encodedecode::setStartingup(false);
    alert.startupSeconds = bigtext::kStartupSeconds;
    alert.readingPace = noticefit::kReadingPace;
}

// A station runs with nobody at the screen: a notice closes itself after its time and its
// text stays as a line of the report window, while a question waits for its answer; and a
// quit that the system or a script asked for waits for nobody, as the start-up does.
TEST(Bigtext, NoNoticeHoldsTheStationAndAnUnattendedQuitWaitsForNobody) {
    bigtext& alert = bigtext::instance();
    UiServicesDouble ui;
    alert.noticeSeconds = 1;
    alert.readingPace = 1000;  // the notices close at their own time
    alert.dialog(QStringLiteral("There was an IO error saving the Library database file."));
    ASSERT_EQ(ui.logLines.size(), 1);
    EXPECT_TRUE(ui.logLines[0].contains(QStringLiteral("closed by itself")));
    EXPECT_TRUE(ui.logLines[0].contains(QStringLiteral("saving the Library database file")));
    // Answered in time, nothing is kept; a question is not answered by the notice's time.
    clickWhenShown(QStringLiteral("OK"));
    alert.dialog(QStringLiteral("Seen."));
    EXPECT_EQ(ui.logLines.size(), 1);
    bool countsDown = true;
    whenShown([&](bigtextForm& box) {
        countsDown = box.AutoConfirmTimer->isActive();
        box.finish(2);
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Remove?"), 0, QString(), QString(), false), 2);
    EXPECT_FALSE(countsDown) << "the question closes by itself";
    alert.noticeSeconds = bigtext::kNoticeSeconds;

    alert.startupSeconds = 1;
    encodedecode::setUnattendedQuit(true);
    alert.dialog(QStringLiteral("The library could not be saved."));
    EXPECT_FALSE(alert.isShowing()) << "a notice of an unattended quit holds nothing";
    EXPECT_EQ(alert.dialog(QStringLiteral("Save the changes?"), 0, QString(), QString(), false), 1);
    encodedecode::setUnattendedQuit(false);
    alert.startupSeconds = bigtext::kStartupSeconds;
    alert.readingPace = noticefit::kReadingPace;
}

TEST(Bigtext, AButtonPressedBeforeTheCountdownEndsWins) {
    clickWhenShown(QStringLiteral("Cancel"));
    EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Are you sure you want to quit?"), 0,
                                         QStringLiteral("Quit"), QString(), true),
              1);
}

TEST(Bigtext, TheWaitWindowStepsAsideWhileTheAlertAsksAndComesBackWithoutCancel) {
    UiServicesDouble ui;
    ui.waitUp = true;
    QStringList seenWhileShown;
    whenShown([&](bigtextForm& box) {
        seenWhileShown = ui.calls;
        ThemedButtons::click(buttonWithText(box, TR::TROK()));
    });
    EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Note"), 1, QString(), QString(), false),
              2);
    EXPECT_TRUE(seenWhileShown.contains(QStringLiteral("wait1.hideme")));
    EXPECT_EQ(ui.calls.filter(QStringLiteral("wait1.showme")),
              QStringList{QStringLiteral("wait1.showme(0)")});

    ui.waitUp = false;
    ui.calls.clear();
    clickWhenShown(TR::TROK());
    bigtext::instance().dialog(QStringLiteral("Note"), 1, QString(), QString(), false);
    EXPECT_TRUE(ui.calls.filter(QStringLiteral("wait1")).isEmpty());
}
