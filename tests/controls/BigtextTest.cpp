// The shared alert: a question answers 2 for confirm and 1 for cancel, and asked to confirm
// itself it answers on its own after seven seconds, showing the countdown for "Quit", so that
// no alert stops an unattended start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "controls/bigtext.h"

namespace {

// Runs `act` on the alert once it is on screen.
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

}  // namespace

TEST(Bigtext, AQuestionAnswersTwoForConfirmAndOneForCancel) {
    whenShown([](QMessageBox& box) { buttonWithText(box, QStringLiteral("Not Now"))->click(); });
    EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Go on?"), 0, QStringLiteral("Go"),
                                         QStringLiteral("Not Now"), false),
              1);
    whenShown([](QMessageBox& box) { buttonWithText(box, QStringLiteral("OK"))->click(); });
    EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Go on?"), 0, QString(), QString(), false),
              2);
}

TEST(Bigtext, AnAutoConfirmedQuitAnswersItselfAfterItsCountdown) {
    QString countdown;
    bool wasShown = false;
    whenShown([&](QMessageBox& box) {
        wasShown = true;
        countdown = box.informativeText();
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
    });
    EXPECT_EQ(bigtext::instance().dialog(QStringLiteral("Are you sure you want to quit?"), 0,
                                         QStringLiteral("Quit"), QString(), true),
              2);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(countdown, QStringLiteral("Will quit in 7 seconds."));
}
