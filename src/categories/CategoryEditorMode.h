#pragma once
// The modes in which windows open the category editor: what each shows and allows. Modes
// are matched ignoring case; a text that names none of them is the plain editor.
#include <QString>

namespace categories {

struct EditorMode {
    enum Kind { Plain, EditMedia, AddEvent, Import, Rules, Logging, Playlist, Kelvara };
    Kind kind = Plain;
    QString title;
    bool tickBoxes = false;
    bool singleRow = false;  // one row may be selected, and OK needs it
    QString okCaption;
};

EditorMode editorMode(const QString& mode);

// The "Kelvara" title for several tracks: "(3 Selected Tracks)".
QString selectedTracksTitle(int count);

}  // namespace categories
