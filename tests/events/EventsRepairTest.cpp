// The repair of cells naming several categories: the operator's choice is kept, Skip leaves
// a cell, Cancel or a time-out stops the repair, and undamaged lists ask nothing.
#include <gtest/gtest.h>

#include "events/EventsRepair.h"

using events::EventRow;
using events::EventsRepair;
using events::RepairQuestion;

namespace {

EventRow row(const char* time, const char* event) {
    EventRow r;
    r.time = QString::fromUtf8(time);
    r.event = QString::fromUtf8(event);
    return r;
}

}  // namespace

TEST(EventsRepair, TheChosenCategoryStaysAndTheOthersGo) {
    // The first row names one category and asks nothing. The second gives one question and the
    // third gives two, its trigger cell before its event cell, which makes the three expected
    // below.
    std::vector<EventRow> rows = {row("Before Category: Jingles", "Insert Break"),
                                  row("Before Category: News/Sport", "Insert Break"),
                                  row("After Category: A/B/C", "Insert Category: X/Y")};
    std::vector<RepairQuestion> asked;
    // An answer is an index into the question's buttons, where the categories start at 2. With
    // News and Sport at 2 and 3, the answer 3 keeps Sport; 0 is Skip.
    std::vector<int> answers = {3, 0, 2};  // Sport; skip the trigger; X
    EventsRepair::scan(rows, [&](const RepairQuestion& q) {
        asked.push_back(q);
        const int answer = answers.front();
        // Each question uses up one answer, so the list must hold as many answers as the scan asks
        // questions.
        answers.erase(answers.begin());
        return answer;
    });
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].buttons.mid(2), QStringList({"News", "Sport"}));
    EXPECT_TRUE(asked[0].informative.endsWith("Please choose the correct category:"));
    // The total is 2 although three questions follow: it agrees with the two damaged rows.
    EXPECT_TRUE(asked[0].message.contains("(1 of 2)"));
    EXPECT_EQ(asked[1].buttons.mid(2), QStringList({"C", "B", "A"})) << "three or more reversed";
    EXPECT_TRUE(asked[1].informative.contains(QString::fromUtf8("\u2018After Category\u2019")));
    EXPECT_TRUE(asked[2].informative.contains("Next, choose the correct"));
    EXPECT_EQ(rows[0].time, "Before Category: Jingles");
    EXPECT_EQ(rows[1].time, "Before Category: Sport");
    EXPECT_EQ(rows[2].time, "After Category: A/B/C");
    EXPECT_EQ(rows[2].event, "Insert Category: X");
}

TEST(EventsRepair, CancelOrATimeOutStopsTheRepair) {
    for (int answer : {EventsRepair::kCancel, -1}) {
        // Both cells are damaged, so a scan that went on after the first answer would ask twice.
        // One question and an unchanged event cell show that it stopped.
        std::vector<EventRow> rows = {row("Before Category: A/B", "Insert Category: C/D")};
        int asked = 0;
        EventsRepair::scan(rows, [&](const RepairQuestion&) {
            ++asked;
            return answer;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(rows[0].event, "Insert Category: C/D");
    }
    std::vector<EventRow> clean = {row("10:00", "Insert Category: Jazz")};
    EventsRepair::scan(clean, [](const RepairQuestion&) -> int {
        ADD_FAILURE() << "nothing to ask";
        return 0;
    });
}
