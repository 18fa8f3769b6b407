#pragma once
// The passes over every track that removing and renaming a category make: each track that
// carries the category loses it, leaves the library (with its file moved to the Trash), or
// carries the new name instead, and its changed category field is queued for a tag write.
// Cancel on the progress sheet, asked every 20 tracks, ends a pass at once: the tracks it had
// not come to keep their field as it was. Main thread.
#include <QString>
#include <optional>

class zuDb;

namespace categorypasses {

// The progress sheet as a pass drives it: asked every 20 tracks (which lets pending events
// run, so playback goes on) and told the whole percentage every 100 when it changed.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual bool cancelPressed() { return false; }
    virtual void show(const QString& percent) { (void)percent; }
};

// The "/"-joined field without `name` (ignoring case); none when it does not carry it.
std::optional<QString> fieldWithout(const QString& field, const QString& name);
// The field with `from` renamed `to` (the target kept once), its names sorted; none when
// the track needs no change.
std::optional<QString> fieldRenamed(const QString& field, const QString& from, const QString& to);

// What becomes of the tracks of a removed category.
enum class RemoveChoice { KeepTracks = 1, RemoveTracks = 2, TrashFiles = 3 };

// Where a pass stands among all passes of one action: `done` passes before it of `passes`.
struct PassPlace {
    int done = 0;
    int passes = 1;
};

// True when Cancel was pressed during the pass.
bool removeFromTracks(zuDb& db, const QString& name, RemoveChoice choice, Progress& progress,
                      PassPlace place);
bool renameInTracks(zuDb& db, const QString& from, const QString& to, Progress& progress,
                    PassPlace place);

// True for a path inside a trash folder (the desktop's Trash, ".Trash" or ".Trash-UID").
bool insideTrash(const QString& path);

}  // namespace categorypasses
