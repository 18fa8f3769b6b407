// The shared alert: each dialog type's buttons answer their codes, the trash option travels in
// and out of the remove question, an invalid type is reported and refused without a window,
// one alert is up at a time (a question asked meanwhile is refused, a notice waits), and only
// the quit question confirms itself when nobody answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "controls/bigtext.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_errors.h"
#include "support/WaitUntil.h"

namespace {

// Runs `act` on the next alert once it is on screen.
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

QAbstractButton* buttonWithText(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text) return button;
    return nullptr;
}

QStringList buttonTexts(QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    texts.sort();
    return texts;
}

void clickWhenShown(const QString& text) {
    whenShown([text](QMessageBox& box) {
        QAbstractButton* button = buttonWithText(box, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        button->click();
    });
}

class AlertErrorLines final : public encodedecode::ErrorReportService {
  public:
    void Dialog(const QString& line, const QString&, std::int64_t) override { lines << line; }
    void logLineWithTimeStamp(const QString&) override {}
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
        {0, "Clear", "Continue", "Continue", {"Clear", "Continue"}, 1},
        {0, "Clear", "Continue", "Clear", {"Clear", "Continue"}, 2},
        {0, "", "", "OK", {"Cancel", "OK"}, 2},
        {1, "", "", "OK", {"OK"}, 2},
        {2, "", "", "Remove", {"Find", "OK", "Remove", scan}, 1},
        {2, "", "", "OK", {"Find", "OK", "Remove", scan}, 2},
        {2, "", "", scan, {"Find", "OK", "Remove", scan}, 3},
        {3, "", "", "Remove", {"Cancel", "Remove"}, 2},
        {3, "", "", "Cancel", {"Cancel", "Remove"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " press " << c.press.toStdString());
        QStringList shownButtons;
        whenShown([&](QMessageBox& box) {
            shownButtons = buttonTexts(box);
            buttonWithText(box, c.press)->click();
        });
        EXPECT_EQ(
            bigtext::instance().dialog(QStringLiteral("Message"), c.type, c.ok, c.cancel, false),
            c.answer);
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(shownButtons, expected);
    }
}

TEST(Bigtext, EscapeKeepsTheRecordInTheMissingFilePromptAndCancelsAQuestion) {
    const std::pair<int, std::int64_t> cases[] = {{0, 1}, {2, 2}, {3, 1}};
    for (const auto& [type, answer] : cases) {
        whenShown([](QMessageBox& box) { box.escapeButton()->click(); });
        EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Message"), type, QString(), QString(),
                                             false),
                  answer)
            << "type " << type;
    }
}

TEST(Bigtext, TheTrashOptionStartsAsSetAndKeepsItsLastStateWhicheverButton) {
    bigtext& alert = bigtext::instance();
    for (const QString& press : {QStringLiteral("Remove"), QStringLiteral("Cancel")}) {
        alert.setTrashFile(true);
        bool startedChecked = false;
        whenShown([&](QMessageBox& box) {
            startedChecked = box.checkBox() != nullptr && box.checkBox()->isChecked();
            box.checkBox()->setChecked(false);
            buttonWithText(box, press)->click();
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
    whenShown([&](QMessageBox& box) {
        // A timer of the main window asks while the operator still reads the first question.
        secondAnswer =
            alert.dialog(QStringLiteral("Replace the track?"), 0, QString(), QString(), false);
        firstButtons = buttonTexts(box);
        buttonWithText(box, QStringLiteral("Clear"))->click();
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Clear the playlist?"), 0, QStringLiteral("Clear"),
                           QStringLiteral("Continue"), false),
              2);
    EXPECT_EQ(secondAnswer, 0);
    EXPECT_EQ(firstButtons, (QStringList{"Clear", "Continue"}));
    EXPECT_FALSE(alert.isShowing());
}

TEST(Bigtext, ANoticeAskedWhileAnAlertIsUpIsShownAfterIt) {
    bigtext& alert = bigtext::instance();
    QString laterText;
    whenShown([&](QMessageBox& box) {
        alert.dialog(QStringLiteral("The library was saved."));
        EXPECT_EQ(alert.waitingNotices(), 1u);
        buttonWithText(box, QStringLiteral("OK"))->click();
        whenShown([&](QMessageBox& later) {
            laterText = later.text();
            buttonWithText(later, QStringLiteral("OK"))->click();
        });
    });
    EXPECT_EQ(alert.dialog(QStringLiteral("Go on?"), 0, QString(), QString(), false), 2);
    EXPECT_TRUE(waitUntil([&] { return !laterText.isEmpty() && !alert.isShowing(); }));
    EXPECT_EQ(laterText, QStringLiteral("The library was saved."));
    EXPECT_EQ(alert.waitingNotices(), 0u);
}

TEST(Bigtext, OnlyTheQuitQuestionConfirmsItselfWhenNobodyAnswers) {
    bigtext& alert = bigtext::instance();
    alert.autoConfirmSeconds = 2;
    struct Case {
        QString ok;
        std::int64_t answer;
        QString countdown;
    };
    const Case cases[] = {
        {QStringLiteral("Quit"), 2, QStringLiteral("Will quit in 2 seconds.")},
        {QStringLiteral("Clear"), 1, QString()},
        {QString(), 1, QString()},
    };
    for (const Case& c : cases) {
        QString countdown = QStringLiteral("(not shown)");
        whenShown([&](QMessageBox& box) { countdown = box.informativeText(); });
        EXPECT_EQ(alert.dialog(QStringLiteral("Are you sure?"), 0, c.ok, QString(), true), c.answer)
            << c.ok.toStdString();
        EXPECT_EQ(countdown, c.countdown) << c.ok.toStdString();
    }
    alert.autoConfirmSeconds = bigtext::kAutoConfirmSeconds;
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
    whenShown([&](QMessageBox& box) {
        seenWhileShown = ui.calls;
        buttonWithText(box, TR::TROK())->click();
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
