#pragma once
// The flag of an event row: how the Options cell is written in the list (glyph and word), in
// the file (glyph alone), and what the scheduler pass makes of it (the glyph it hands to
// the actions and the row meta that inserted rows carry).
#include <QString>

namespace events {

enum class EventFlag { None, Priority, Interrupt, Block, InterruptBlock, Resume };

inline const QString kPriorityGlyph = QStringLiteral("\U0001F6A9");
inline const QString kInterruptGlyph = QStringLiteral("\u270B");
inline const QString kBlockGlyph = QStringLiteral("\U0001F6AB");
inline const QString kResumeGlyph = QStringLiteral("\u23EE\uFE0F");
inline const QString kResumeFileGlyph = QStringLiteral("\u23EE");

// A file's Options field in the list's form. An empty field is no flag; any text that names
// no other flag is the Interrupt flag, with `unknown` set when it does not even begin with
// the Interrupt glyph, so that the loader can tell it (the list then shows the flag).
EventFlag flagFromField(const QString& field, bool* unknown = nullptr);
// The Options cell of the list: the glyph followed by the localized word, or empty.
QString optionsCell(EventFlag flag);
// The Options cell as the file holds it: the glyph alone, the Resume glyph without its
// variation selector; a cell that names no flag is written as the Interrupt glyph.
QString fileGlyph(const QString& optionsCell);

// What the pass derives from a row's Options cell.
struct PassFlag {
    QString glyph;    // the first character, or the whole Resume glyph
    QString metaKey;  // "priority", "blockEvents", "resumeAfter" or empty
    QString metaValue;
    bool interrupts() const { return glyph == kInterruptGlyph || glyph == kResumeGlyph; }
    bool resumes() const { return glyph == kResumeGlyph; }
    // Rows of these flags run while the playing row blocks events.
    bool runsWhileBlocked() const { return glyph == kInterruptGlyph || glyph == kPriorityGlyph; }
};
PassFlag passFlag(const QString& optionsCell);

// Strips the characters a cell may never hold (CR, LF, TAB).
QString cleanCell(QString text);

}  // namespace events
