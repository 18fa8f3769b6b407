#include "library/events/EventFlags.h"

#include "core/TR.h"

namespace events {

namespace {

// The first code point of a text (a glyph outside the BMP is two UTF-16 units).
QString firstCharacter(const QString& text) {
    if (text.isEmpty()) return {};
    return text.at(0).isHighSurrogate() && text.size() > 1 ? text.left(2) : text.left(1);
}

bool isFlag(const QString& field, const QString& glyph, const QString& word) {
    return field == glyph || field == glyph + word || field.compare(word, Qt::CaseInsensitive) == 0;
}

}  // namespace

EventFlag flagFromField(const QString& field, bool* unknown) {
    if (unknown) *unknown = false;
    if (field.isEmpty()) return EventFlag::None;
    if (field == kInterruptGlyph + kBlockGlyph) return EventFlag::InterruptBlock;
    if (isFlag(field, kPriorityGlyph, TR::TRPriority())) return EventFlag::Priority;
    if (isFlag(field, kInterruptGlyph, TR::TRInterrupt())) return EventFlag::Interrupt;
    if (isFlag(field, kBlockGlyph, TR::TRBlockEvents())) return EventFlag::Block;
    if (isFlag(field, kResumeGlyph, TR::TRResume()) || field == kResumeFileGlyph ||
        field == kResumeFileGlyph + TR::TRResume())
        return EventFlag::Resume;
    // An older list wrote the Interrupt-and-Block cell with its word; it reads as Interrupt.
    if (field.startsWith(kInterruptGlyph)) return EventFlag::Interrupt;
    if (unknown) *unknown = true;
    return EventFlag::None;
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
    if (cell.startsWith(kInterruptGlyph + kBlockGlyph)) return kInterruptGlyph + kBlockGlyph;
    if (cell.startsWith(kResumeFileGlyph)) return kResumeFileGlyph;
    for (const QString& glyph : {kPriorityGlyph, kInterruptGlyph, kBlockGlyph})
        if (cell.startsWith(glyph)) return glyph;
    return {};
}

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

QString cleanCell(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    return text;
}

}  // namespace events
