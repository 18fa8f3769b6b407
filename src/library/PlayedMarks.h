#pragma once
// The tracks marked as played in this run (the red mark beside their rows), kept across a
// reload of the library, which makes every record afresh and so clears the marks. A track is
// known again by its unique ID, else by its file.
#include <QString>
#include <vector>

class zuDb;

class PlayedMarks {
  public:
    static PlayedMarks of(const zuDb& library);
    // Marks the tracks of `library` that were marked; a track it no longer holds is passed over.
    void putBack(zuDb& library) const;
    bool empty() const { return tracks_.empty(); }

  private:
    struct Track {
        QString uniqueID;
        QString location;
    };
    std::vector<Track> tracks_;
};
