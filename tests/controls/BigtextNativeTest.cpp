// The shared alert in the platform's message box: the headline and details split, each type's
// buttons in order and their answers, Escape, the trash option, and the time-out that only
// the quit question takes as a yes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/bigtext.h"
#include "controls/bigtextNative.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"

namespace {

void whenShown(std::function<void(QMessageBox&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*box);
        }
    });
    poll->start(10);
}

QStringList titles(QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    return texts;
}

QAbstractButton* withTitle(QMessageBox& box, const QString& title) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == title) return button;
    return nullptr;
}

// A system whose version value chooses the platform's own form.
struct NativeForm : testing::Test {
    double version = encodedecode::macOSVersion();
    void SetUp() override { encodedecode::setmacOSVersion(11); }
    void TearDown() override {
        encodedecode::setmacOSVersion(version);
        bigtext::instance().autoConfirmSeconds = bigtext::kAutoConfirmSeconds;
    }
};

}  // namespace

TEST(BigtextNativeSplit, HeadlineAndDetails) {
    struct Case {
        QString message, headline, details;
    };
    const Case cases[] = {
        {"Saved.", "Saved.", ""},
        {"Title\n\nMore text\nand more", "Title", "More text\nand more"},
        {"Title\r\rMore", "Title", "More"},
        {"\n\nFirst\n\nSecond", "First", "Second"},
        // The details are the whole rest, also where the headline recurs in it.
        {"Missing\n\nMissing file x\n\nthird", "Missing", "Missing file x\n\nthird"},
    };
    for (const Case& c : cases) {
        const auto parts = bigtextNative::splitMessage(c.message, "OK", false, 7);
        EXPECT_EQ(parts.headline, c.headline) << c.message.toStdString();
        EXPECT_EQ(parts.details, c.details) << c.message.toStdString();
    }
    EXPECT_EQ(bigtextNative::splitMessage("Quit now?\n\nx", "quit", true, 7).details,
              QStringLiteral("Kelvara will quit in 7 seconds."));
    EXPECT_EQ(bigtextNative::splitMessage("Quit now?\n\nx", "Quit", false, 7).details, "x");
}

TEST_F(NativeForm, EachTypesButtonsInOrderAndTheirAnswers) {
    struct Case {
        int type;
        QString ok, cancel, press;
        QStringList buttons;
        std::int64_t answer;
    };
    const QString scan = QStringLiteral("Scan for all missing files");
    const Case cases[] = {
        {0, "", "", "OK", {"OK", "Cancel"}, 2},
        {0, "Clear", "Keep", "Keep", {"Clear", "Keep"}, 1},
        {1, "", "", "OK", {"OK"}, 2},
        {2, "Keep", "ignored", "Keep", {"Keep", "Remove", "Find", scan}, 2},
        {2, "", "", "Remove", {"OK", "Remove", "Find", scan}, 1},
        {2, "", "", scan, {"OK", "Remove", "Find", scan}, 3},
        {3, "", "", "Remove", {"Remove", "Cancel"}, 2},
        {3, "", "", "Cancel", {"Remove", "Cancel"}, 1},
    };
    for (const Case& c : cases) {
        QStringList seen;
        whenShown([&](QMessageBox& box) {
            seen = titles(box);
            withTitle(box, c.press)->click();
        });
        EXPECT_EQ(bigtext::instance().dialog("Message", c.type, c.ok, c.cancel, false), c.answer)
            << c.type << " " << c.press.toStdString();
        EXPECT_EQ(seen, c.buttons);
    }
}

TEST_F(NativeForm, EscapeAndControlPeriodPressTheSecondButtonButNoneInTheMissingFilePrompt) {
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
        const Qt::Key key = modifiers == Qt::NoModifier ? Qt::Key_Escape : Qt::Key_Period;
        whenShown([&](QMessageBox& box) { QTest::keyClick(box.focusWidget(), key, modifiers); });
        EXPECT_EQ(bigtext::instance().dialog("Message", 0, "", "", false), 1);

        bool stayedUp = false;
        whenShown([&](QMessageBox& box) {
            QTest::keyClick(box.focusWidget(), key, modifiers);
            stayedUp = box.isVisible();
            withTitle(box, "Remove")->click();
        });
        EXPECT_EQ(bigtext::instance().dialog("Message", 2, "", "", false), 1);
        EXPECT_TRUE(stayedUp);
    }
}

TEST_F(NativeForm, TheTrashOptionIsStoredWhicheverButtonEndsTheQuestion) {
    for (const QString& press : {QStringLiteral("Remove"), QStringLiteral("Cancel")}) {
        bigtext::instance().setTrashFile(false);
        whenShown([&](QMessageBox& box) {
            ASSERT_NE(box.checkBox(), nullptr);
            EXPECT_FALSE(box.checkBox()->isChecked());
            box.checkBox()->setChecked(true);
            withTitle(box, press)->click();
        });
        bigtext::instance().dialog("Remove these?", 3, "", "", false);
        EXPECT_TRUE(bigtext::instance().trashFile()) << press.toStdString();
    }
    bigtext::instance().setTrashFile(false);
}

TEST_F(NativeForm, OnlyTheQuitQuestionConfirmsItselfWhenItTimesOut) {
    bigtext::instance().autoConfirmSeconds = 1;
    QString details;
    whenShown([&](QMessageBox& box) { details = box.informativeText(); });
    EXPECT_EQ(bigtext::instance().dialog("Quit?\n\nBecause", 0, "Quit", "", true), 2);
    EXPECT_EQ(details, QStringLiteral("Kelvara will quit in 1 seconds."));
    whenShown([&](QMessageBox& box) { details = box.informativeText(); });
    EXPECT_EQ(bigtext::instance().dialog("Clear?\n\nAll rows", 0, "Clear", "", true), 1);
    EXPECT_EQ(details, QStringLiteral("All rows"));
}

// The window in front, the alert's parent, is deleted while the question waits (a closing
// window's deferred delete runs in the alert's own event loop): the alert goes with it and
// the question takes its safe answer, even the quit question that a time-out confirms. The
// same in the platform's box and in the program's own form.
TEST_F(NativeForm, AQuestionWhoseWindowIsDeletedMeanwhileTakesItsSafeAnswer) {
    for (const double version : {11.0, 10.0}) {
        encodedecode::setmacOSVersion(version);
        for (const QString& ok : {QStringLiteral("Clear"), QStringLiteral("Quit")}) {
            auto* front = new QWidget;
            front->show();
            QApplication::setActiveWindow(front);
            ASSERT_TRUE(QTest::qWaitForWindowActive(front, 30000));
            bool shown = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* alert = QApplication::activeModalWidget();
                if (!alert || shown) return;
                shown = alert->parentWidget() == front;
                front->deleteLater();
            });
            poll.start(10);
            EXPECT_EQ(bigtext::instance().dialog("Message", 0, ok, "", true), 1)
                << version << " " << ok.toStdString();
            EXPECT_TRUE(shown) << "the alert stood over the window in front";
        }
    }
}

// A notice told from a worker's answer or a timer, over the window in front (the report
// window): closed as the window manager closes it, it is answered, not kept as a notice that
// closed by itself; gone with that window (deleted meanwhile) before anybody read it, it is
// shown again on its own until answered. The same in the platform's box and in the program's
// own form.
TEST_F(NativeForm, ANoticeIsAnsweredOnlyByItsReaderOrItsOwnTime) {
    enum class Ending { ClosedByTheWindowManager, GoneWithItsWindow };
    for (const double version : {11.0, 10.0}) {
        for (const Ending ending : {Ending::ClosedByTheWindowManager, Ending::GoneWithItsWindow}) {
            encodedecode::setmacOSVersion(version);
            UiServicesDouble ui;
            auto* front = new QWidget;
            front->show();
            QApplication::setActiveWindow(front);
            ASSERT_TRUE(QTest::qWaitForWindowActive(front, 30000));
            int shown = 0;
            bool overFront = false, againOnItsOwn = false;
            QPointer<QWidget> first;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* alert = QApplication::activeModalWidget();
                if (!alert || !alert->isVisible() || alert == first) return;
                if (++shown == 1) {
                    first = alert;
                    overFront = alert->parentWidget() == front;
                    if (ending == Ending::ClosedByTheWindowManager) {
                        alert->close();
                        poll.stop();
                    } else {
                        front->deleteLater();
                    }
                    return;
                }
                poll.stop();
                againOnItsOwn = alert->parentWidget() == nullptr;
                QTest::keyClick(alert, Qt::Key_Return);
            });
            poll.start(10);
            const std::int64_t answer = bigtext::instance().dialog(
                QStringLiteral("Error stopping mic play-thru."), 1, QString(), QString(), false);
            const std::string what = std::to_string(version) +
                                     (ending == Ending::GoneWithItsWindow ? " gone" : " closed");
            EXPECT_TRUE(overFront) << what;
            if (ending == Ending::GoneWithItsWindow) {
                EXPECT_EQ(shown, 2) << what;
                EXPECT_TRUE(againOnItsOwn) << what;
                EXPECT_EQ(answer, 2) << what << ": answered with OK";
            } else {
                EXPECT_EQ(shown, 1) << what;
                delete front;
            }
            EXPECT_TRUE(ui.logLines.isEmpty())
                << what << ": " << ui.logLines.join(' ').toStdString();
        }
    }
}

// A failure told while a notice shown without waiting is in front (the sound output's stall,
// then the microphone that would not stop): the alert does not stand over the notice, and the
// notice answered or gone by its own time leaves the alert up until it is answered. The same in
// the platform's box and in the program's own form.
TEST_F(NativeForm, AnAlertOverANoticeShownWithoutWaitingOutlastsTheNotice) {
    for (const double version : {11.0, 10.0}) {
        encodedecode::setmacOSVersion(version);
        UiServicesDouble ui;
        bigtext::instance().noticeWithoutWaiting(QStringLiteral("The sound output stands still."));
        QWidget* notice = QApplication::activeWindow();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->inherits("bigtextForm")) notice = top;
        ASSERT_TRUE(notice && notice->inherits("bigtextForm"));
        QApplication::setActiveWindow(notice);
        ASSERT_TRUE(QTest::qWaitForWindowActive(notice, 30000));
        QPointer<QWidget> noticeLeft(notice);
        bool overNotice = true, upAfterTheNotice = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* alert = QApplication::activeModalWidget();
            if (!alert || !alert->isVisible()) return;
            if (noticeLeft) {
                overNotice = alert->parentWidget() == notice;
                noticeLeft->close();  // its OK, or its own time
                return;
            }
            poll.stop();
            upAfterTheNotice = true;
            QTest::keyClick(alert, Qt::Key_Return);
        });
        poll.start(10);
        EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Error stopping mic play-thru."), 1,
                                             QString(), QString(), false),
                  2);
        EXPECT_FALSE(overNotice) << version;
        EXPECT_TRUE(upAfterTheNotice) << version;
        EXPECT_TRUE(ui.logLines.isEmpty())
            << version << ": " << ui.logLines.join(' ').toStdString();
    }
}
