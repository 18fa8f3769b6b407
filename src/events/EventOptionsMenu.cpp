/*
 * Works out from a row's trigger, action and Options text which menu items apply and what a choice
 * would write. The constructor settles the limits and the ticks once, and the query methods just
 * read them. Choosing an item flips a copy and returns new cell text, so the object keeps its old
 * ticks and a changed row needs a new menu.
 */
#include "events/EventOptionsMenu.h"

#include <algorithm>

#include "core/TR.h"
#include "library/events/EventFlags.h"
#include "library/events/EventRowTexts.h"

namespace events {

namespace {

bool begins(const QString& text, const char* word) {
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

bool has(const QString& text, const char* word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// Matched by search or as a prefix, so a cell counts as Resume even when more characters follow
// the mark.
const QString kResumeMark = QStringLiteral("\u23EE");

}  // namespace

EventOptionsMenu::EventOptionsMenu(const QString& time, const QString& event,
                                   const QString& options) {
    // Control actions put no rows into the playlist: no flag applies to them.
    for (const char* verb : {"Mic", "Net", "Start Ambient", "Rules", "Import", "Switch", "Adjust"})
        control_ = control_ || begins(event, verb);
    canInterrupt_ =
        !has(time, " Category") && !has(time, " segues") && !has(time, "When Playlist Ends");
    // Narrower than interrupting: an Open action at a clock time may interrupt, yet cannot resume.
    canResume_ = canInterrupt_ && !control_ && !has(time, "At Startup") && !begins(event, "Open");
    ticked_[Default] = options.isEmpty();
    // Resume implies Interrupt, so its mark alone ticks both; unticking Resume then leaves
    // Interrupt on.
    ticked_[Interrupt] = options.contains(kInterruptGlyph) || options.contains(kResumeMark);
    ticked_[Priority] = options.contains(kPriorityGlyph);
    ticked_[Resume] = options.contains(kResumeMark);
    ticked_[Block] = options.contains(kBlockGlyph);
}

bool EventOptionsMenu::enabled(Item item) const {
    switch (item) {
        case Default:
            return true;
        case Interrupt:
            return canInterrupt_ && !control_;
        case Resume:
            return canResume_;
        case Priority:
        case Block:
            return !control_;
    }
    return false;
}

bool EventOptionsMenu::ticked(Item item) const { return ticked_[item]; }

QString EventOptionsMenu::text(Item item) {
    switch (item) {
        case Default:
            return TR::TRDefault();
        case Interrupt:
            return kInterruptGlyph + TR::TRInterrupt();
        case Priority:
            return kPriorityGlyph + TR::TRPriority();
        case Resume:
            return kResumeGlyph + TR::TRResume();
        case Block:
            return kBlockGlyph + TR::TRBlockEvents();
    }
    return {};
}

QString EventOptionsMenu::choose(Item item) const {
    if (item == Default) return {};
    bool on[5];
    std::copy(std::begin(ticked_), std::end(ticked_), on);
    on[item] = !on[item];
    // The exclusions apply to a flag being switched on; switching one off leaves the others as
    // they were.
    if (on[item]) {
        switch (item) {
            case Interrupt:
                on[Priority] = false;
                break;
            case Priority:
                on[Interrupt] = on[Resume] = on[Block] = false;
                break;
            case Resume:
                on[Interrupt] = true;
                on[Priority] = on[Block] = false;
                break;
            case Block:
                // Interrupt may stay beside Block: choosing Block on a Resume row, where Resume
                // and Interrupt are both ticked, ends with Interrupt and Block.
                on[Priority] = on[Resume] = false;
                break;
            case Default:
                break;
        }
    }
    // The arguments are positional and put Block before Resume, unlike the menu order.
    return rowtext::optionsCellFor(on[Interrupt], on[Priority], on[Block], on[Resume]);
}

QString EventOptionsMenu::help(const QString& options) {
    if (options.startsWith(kInterruptGlyph)) {
        // Block directly behind Interrupt shows both help texts; otherwise the glyph the cell
        // starts with decides.
        if (options.mid(kInterruptGlyph.size()).startsWith(kBlockGlyph))
            return kInterruptGlyph + TR::TRInterruptHelp() + QStringLiteral("\n\n") + kBlockGlyph +
                   TR::TRBlockEventsHelp();
        return TR::TRInterruptHelp();
    }
    if (options.startsWith(kPriorityGlyph)) return TR::TRPrioritizeHelp();
    if (options.startsWith(kBlockGlyph)) return TR::TRBlockEventsHelp();
    if (options.startsWith(kResumeMark)) return TR::TRResumeTrackHelp();
    return {};
}

}  // namespace events
