#pragma once
// What an import run shares beyond its own call: the operator's choices in the Import window
// (the target category, whether the next run stays silent), the two options that decide how
// a new record is filled (settings 3033 and 3034, read once a run of the program), the
// skipped extensions the options window keeps, and the thread test that shared code asks
// before it touches a window.
#include <QString>
#include <QStringList>

namespace autoimport {

// The Import window's four choices. None is saved; a new program run starts with all false
// or empty.
struct ImportChoices {
    bool doImportFolder = false;  // the operator chose the folder source
    bool processDrag = false;     // the operator accepted the options for dropped items
    // The next import's category: empty (none), "Same as Folder", or category names joined
    // by "/". A run takes its own copy when it starts, so a later change never reaches it.
    QString ImportCategories;
    bool suppressDialogs = false;  // the next run shows no closing message
};
// The one set of choices for the program's run. Main thread.
ImportChoices& Import();

inline constexpr char kSameAsFolder[] = "Same as Folder";

// Settings 3033 (the genre tag becomes the categories) and 3034 (the program's own stored
// values are used). Read once and cached; the setters write the setting at once. Main thread.
bool useGenreTags();
void useGenreTags(bool on);
bool useKelvTags();
void useKelvTags(bool on);
// The text of an option as its cache holds it: true when its number is 1 ("1", "1.0").
bool optionIsOn(const QString& text);
// Forgets the cached options, as a new program run would (tests).
void resetOptionCache();

// The operator's skipped extensions: loaded from setting 3075 on first use, replaced whole
// by the options window. Main thread; a run hands its worker a copy.
QStringList userFilteredExts();
void setUserFilteredExts(const QStringList& list);

// True on a worker thread, false on the main thread. Any thread.
bool BlockUIforThreads();

}  // namespace autoimport
