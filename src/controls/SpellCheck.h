#pragma once
// Spell checking of a text area as the desktop's text areas do it, through the desktop's
// spell checker (platform/spelling): a word the dictionary does not know is underlined with a
// red wave as it is typed, and the area's context menu offers the dictionary's corrections of
// the word under the pointer above the area's own items; a correction chosen replaces the
// word. With no dictionary installed the area is left as it was. Main thread only.
#include <QString>

class QMenu;
class QPlainTextEdit;
class QPoint;

namespace spellcheck {

// Checks the area's text from now on; the checking lives as long as the area.
void attach(QPlainTextEdit& area);
// Whether the area's text is checked.
bool attached(const QPlainTextEdit& area);
// The area's context menu at `pos` (in its viewport): the corrections of the misspelled word
// there, if any, then the area's own items. The caller owns the menu.
QMenu* contextMenu(QPlainTextEdit& area, const QPoint& pos);

}  // namespace spellcheck
