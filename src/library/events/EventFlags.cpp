/*
 * Converts an event's option flag between its forms: field text, the cell with glyph and word, the
 * bare glyph, and the three parts of a PassFlag. flagFromField is the tolerant reader on which
 * fileGlyph rests, while passFlag looks at the leading glyphs alone.
 */
#include "library/events/EventFlags.h"

#include "core/TR.h"

namespace events {

namespace {

// The first code point of a text (a glyph outside the BMP is two UTF-16 units).
QString firstCharacter(const QString& text) {
    if (text.isEmpty()) return {};
    return text.at(0).isHighSurrogate() && text.size() > 1 ? text.left(2) : text.left(1);
}

// Accepts the glyph alone, glyph and word, or the word alone; only the last ignores case.
bool isFlag(const QString& field, const QString& glyph, const QString& word) {
    return field == glyph || field == glyph + word || field.compare(word, Qt::CaseInsensitive) == 0;
}

}  // namespace

EventFlag flagFromField(const QString& field, bool* unknown) {
    // Set before the first return, so the caller's variable is defined on every path; null is
    // allowed.
    if (unknown) *unknown = false;
    if (field.isEmpty()) return EventFlag::None;
    if (field == kInterruptGlyph + kBlockGlyph) return EventFlag::InterruptBlock;
    if (isFlag(field, kPriorityGlyph, TR::TRPriority())) return EventFlag::Priority;
    if (isFlag(field, kInterruptGlyph, TR::TRInterrupt())) return EventFlag::Interrupt;
    if (isFlag(field, kBlockGlyph, TR::TRBlockEvents())) return EventFlag::Block;
    if (isFlag(field, kResumeGlyph, TR::TRResume()) || field == kResumeFileGlyph ||
        field == kResumeFileGlyph + TR::TRResume())
        return EventFlag::Resume;
    // Any other text is the Interrupt flag: an older list's Interrupt-and-Block cell with its
    // word among them. One that does not begin with the Interrupt glyph is told.
    if (unknown) *unknown = !field.startsWith(kInterruptGlyph);
    return EventFlag::Interrupt;
}

QString optionsCell(EventFlag flag) {
    switch (flag) {
        case EventFlag::None:
            return {};
        case EventFlag::Priority:
            return kPriorityGlyph + TR::TRPriority();
        case EventFlag::Interrupt:
            return kInterruptGlyph + TR::TRInterrupt();
        case EventFlag::Block:
            return kBlockGlyph + TR::TRBlockEvents();
        case EventFlag::InterruptBlock:
            return kInterruptGlyph + kBlockGlyph + TR::TRBlockEvents();
        case EventFlag::Resume:
            return kResumeGlyph + TR::TRResume();
    }
    return {};
}

QString fileGlyph(const QString& cell) {
    const QString both = kInterruptGlyph + kBlockGlyph;
    // Must come before flagFromField, which knows the pair only without its word and would turn
    // the cell optionsCell makes for InterruptBlock into plain Interrupt.
    if (cell == both || cell == both + TR::TRBlockEvents()) return both;
    switch (flagFromField(cell, nullptr)) {
        case EventFlag::None:
            return {};
        case EventFlag::Priority:
            return kPriorityGlyph;
        case EventFlag::Block:
            return kBlockGlyph;
        case EventFlag::Resume:
            // Differs from the Resume glyph that optionsCell shows; flagFromField reads both.
            return kResumeFileGlyph;
        case EventFlag::InterruptBlock:
            return both;
        case EventFlag::Interrupt:
            break;
    }
    // Unrecognised text ends here as well, since flagFromField answers Interrupt for it.
    return kInterruptGlyph;
}

// A word after the glyph makes no difference. Interrupt followed directly by Block passes as
// "blockEvents" but keeps the Interrupt glyph as its first part; Interrupt alone leaves the other
// two parts empty.
PassFlag passFlag(const QString& cell) {
    const QString first = firstCharacter(cell);
    if (first == kPriorityGlyph) return {first, QStringLiteral("priority"), kPriorityGlyph};
    if (first == kBlockGlyph) return {first, QStringLiteral("blockEvents"), kBlockGlyph};
    if (first == kInterruptGlyph) {
        if (cell.mid(first.size()).startsWith(kBlockGlyph))
            return {first, QStringLiteral("blockEvents"), kBlockGlyph};
        return {first, {}, {}};
    }
    if (first == kResumeFileGlyph)
        return {kResumeGlyph, QStringLiteral("resumeAfter"), kResumeGlyph};
    return {first, {}, {}};
}

// Nothing takes the place of a removed character, so "a", a tab and "b" become "ab".
QString cleanCell(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    return text;
}

}  // namespace events
