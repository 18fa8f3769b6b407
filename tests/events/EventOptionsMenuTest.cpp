// The options menu of an events list row: what a row's trigger and action allow, and the
// Options text each choice gives under the option rules.
#include <gtest/gtest.h>

#include "core/TR.h"
#include "events/EventOptionsMenu.h"
#include "library/events/EventFlags.h"

using events::EventOptionsMenu;
using Item = EventOptionsMenu::Item;

namespace {

QString cell(events::EventFlag flag) { return events::optionsCell(flag); }

}  // namespace

TEST(EventOptionsMenu, TheRowDecidesWhichFlagsAreOffered) {
    const struct {
        const char* time;
        const char* event;
        bool interrupt, priority, resume, block;
    } cases[] = {
        {"10:00", "Insert Track: A B", true, true, true, true},
        {"10:00", "Adjust Volume: 50%", false, false, false, false},
        {"When Playlist ends", "Insert Break", false, true, false, true},
        {"Before Category: Jingles", "Insert Break", false, true, false, true},
        {"Every 3 segues", "Insert Break", false, true, false, true},
        {"At Startup", "Insert Break", true, true, false, true},
        {"10:00", "Open Playlist: Morning", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const EventOptionsMenu menu(QString::fromUtf8(c.time), QString::fromUtf8(c.event), {});
        EXPECT_TRUE(menu.enabled(Item::Default));
        EXPECT_EQ(menu.enabled(Item::Interrupt), c.interrupt);
        EXPECT_EQ(menu.enabled(Item::Priority), c.priority);
        EXPECT_EQ(menu.enabled(Item::Resume), c.resume);
        EXPECT_EQ(menu.enabled(Item::Block), c.block);
    }
}

TEST(EventOptionsMenu, ChoicesFollowTheOptionRules) {
    using events::EventFlag;
    const struct {
        EventFlag before;
        Item chosen;
        EventFlag after;
    } cases[] = {
        {EventFlag::None, Item::Interrupt, EventFlag::Interrupt},
        {EventFlag::Interrupt, Item::Resume, EventFlag::Resume},
        {EventFlag::Interrupt, Item::Block, EventFlag::InterruptBlock},
        {EventFlag::InterruptBlock, Item::Priority, EventFlag::Priority},
        {EventFlag::InterruptBlock, Item::Block, EventFlag::Interrupt},
        {EventFlag::Resume, Item::Interrupt, EventFlag::Resume},
        {EventFlag::Resume, Item::Block, EventFlag::InterruptBlock},
        {EventFlag::Priority, Item::Interrupt, EventFlag::Interrupt},
        {EventFlag::Block, Item::Default, EventFlag::None},
    };
    for (const auto& c : cases) {
        const EventOptionsMenu menu(QStringLiteral("10:00"), QStringLiteral("Insert Break"),
                                    cell(c.before));
        EXPECT_EQ(menu.choose(c.chosen), cell(c.after))
            << cell(c.before).toStdString() << " + "
            << EventOptionsMenu::text(c.chosen).toStdString();
    }
    const EventOptionsMenu resume(QStringLiteral("10:00"), QStringLiteral("Insert Break"),
                                  cell(EventFlag::Resume));
    EXPECT_TRUE(resume.ticked(Item::Interrupt) && resume.ticked(Item::Resume));
    EXPECT_FALSE(resume.ticked(Item::Default));
}

TEST(EventOptionsMenu, TheHelpTagFollowsTheFlag) {
    using events::EventFlag;
    EXPECT_EQ(EventOptionsMenu::help(cell(EventFlag::Interrupt)), TR::TRInterruptHelp());
    EXPECT_EQ(EventOptionsMenu::help(cell(EventFlag::InterruptBlock)),
              events::kInterruptGlyph + TR::TRInterruptHelp() + "\n\n" + events::kBlockGlyph +
                  TR::TRBlockEventsHelp());
    EXPECT_EQ(EventOptionsMenu::help(cell(EventFlag::Resume)), TR::TRResumeTrackHelp());
    EXPECT_EQ(EventOptionsMenu::help(cell(EventFlag::Priority)), TR::TRPrioritizeHelp());
    EXPECT_TRUE(EventOptionsMenu::help({}).isEmpty());
}
