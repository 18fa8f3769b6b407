#pragma once
// The tempos tapped on the preview strip wait here until they are saved, three seconds after
// the last accepted tap: every tapped record is kept until then, so that a preview that moved
// on to another track meanwhile still has the tapped track's tag written.
#include <cstdint>
#include <vector>

class PreviewBpmSave {
  public:
    // What one save does, in its order.
    class Steps {
      public:
        virtual ~Steps() = default;
        virtual void showWait() = 0;                     // the wait sheet, no Cancel
        virtual void writeTag(std::int64_t record) = 0;  // the BPM field into the file's tag
        virtual void sortByBpm() = 0;
        virtual void markLibraryChanged() = 0;
        virtual void refreshDisplays() = 0;  // library, playlist, now playing, both decks
        virtual void hideWait() = 0;
        virtual void readoutToTheme() = 0;  // the BPM readout back in the theme's colour
    };

    // An accepted tap of the record.
    void tapped(std::int64_t record);
    bool pending() const { return !records_.empty(); }
    // Saves every record tapped since the last save; nothing when none was.
    void save(Steps& steps);

  private:
    std::vector<std::int64_t> records_;
};
