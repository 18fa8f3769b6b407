#pragma once
// A track's text (a title, an artist, a note) as one line of plain text, for the files, pages
// and messages the program writes from the library: the now-playing files and pages, the play
// log, the reports, the playlist files, the metadata sent to servers. Tags come from anywhere
// and may hold line breaks, NULs, terminal escapes and other control characters; a reader of a
// line-per-record file breaks on the first, stops at the second, and a terminal or display
// acts on the rest. The library keeps the text as it came; only what is written is cleaned.
#include <QString>
#include <QStringView>

namespace plaintext {

// Whether the writer's format takes a tab inside a value (a page, a quoted CSV field) or
// separates its fields with tabs (a tab-separated file), where a tab becomes a space.
enum class Tabs { ToSpace, Kept };

// The text on one line of plain text:
// - every line break (CR LF, CR, LF, vertical tab, form feed, next line, the line and
//   paragraph separators) becomes one space, and so does a tab unless `tabs` keeps it;
// - an escape or control sequence (ESC or CSI with its parameters and final character) goes
//   as a whole, and every other control character (C0, DEL, C1, NUL among them) goes;
// - the direction marks stay, but an embedding, override or isolate opened in the text and
//   left open is closed at its end, and a closing one that closes nothing of the text goes:
//   the text's direction never reaches what the writer puts after it (" - ", the next column).
QString oneLine(QStringView text, Tabs tabs = Tabs::ToSpace);

// A stored path or address written where the program reads it back to find its file (the
// play log, the playlist file, the library export): each CR, LF and tab becomes a space, as
// the line needs, and every other character stays as the file system spells it.
QString pathOnOneLine(QStringView path);

}  // namespace plaintext
