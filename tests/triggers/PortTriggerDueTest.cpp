// "Port Trigger" event rows: the awaited text read from the Time cell, and the due test
// asking the break trigger listener for it.
#include <gtest/gtest.h>

#include "library/events/EventDueTest.h"
#include "library/events/PortTriggerDue.h"
#include "platform/triggers/PortTriggerCheck.h"

namespace {

// Checks how a row's Time text becomes the awaited trigger text, and that the due test puts that
// text to a listener. The fake listener records each question and answers true only for the text
// in `arrived`, which it then clears, so one arrival satisfies one question.
struct TriggerDueListener final : triggers::PortTriggerCheck {
    QStringList asked;
    QString arrived;
    bool checkBuffer(const QString& awaited) override {
        asked << awaited;
        if (awaited != arrived) return false;
        arrived.clear();  // consumed
        return true;
    }
};

}  // namespace

TEST(PortTriggerDueTest, TheAwaitedTextFollowsTheFirstColon) {
    struct Case {
        const char* time;
        std::optional<QString> text;
    };
    // Case is ignored, the text ends at a second colon and is trimmed. A missing colon still
    // yields an engaged optional holding an empty string, while a clock time yields nullopt.
    const Case cases[] = {
        {"Port Trigger: READY", QStringLiteral("READY")},
        {"port trigger:  GO NOW  :extra", QStringLiteral("GO NOW")},
        {"Port Trigger", QString()},
        {"12:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(events::portTriggerText(QString::fromLatin1(c.time)), c.text);
    }
}

TEST(PortTriggerDueTest, ARowIsDueOncePerArrival) {
    TriggerDueListener listener;
    // Declared after the listener, so it is destroyed first and never outlives the object it
    // points to.
    ScopedSeam<triggers::PortTriggerCheck> seam(&listener);
    events::EventDueTest test;
    events::EventRow row;
    row.time = QStringLiteral("Port Trigger: READY");
    const QDateTime now(QDate(2026, 12, 19), QTime(11, 0));
    EXPECT_FALSE(test.due(now, row, {}));
    listener.arrived = QStringLiteral("READY");
    EXPECT_TRUE(test.due(now, row, {}));
    // The previous call consumed the arrival, so the same row asks again and gets false.
    EXPECT_FALSE(test.due(now.addSecs(1), row, {}));
    EXPECT_EQ(listener.asked, QStringList(3, QStringLiteral("READY")));
    // An empty text is never asked.
    row.time = QStringLiteral("Port Trigger:");
    EXPECT_FALSE(test.due(now, row, {}));
    EXPECT_EQ(listener.asked.size(), 3);
}
