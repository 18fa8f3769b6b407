#pragma once
// The end of a start on a player away from the air (the preview, the track editor's preview,
// the sound-effect pads) whose file gave out: its data stopped decoding while it played
// (written over, or cut short), or no sound came from where it was to start. Such a player
// stands silent at its end like one that played out, so that nothing else tells the operator;
// these steps read which it was and tell it once in the report window. Main thread.
#include <QString>
#include <cstdint>

class MyPlayer;

namespace stoppedsound {

struct Stop {
    enum class Kind { None, StoppedShort, NeverBegan };
    Kind kind = Kind::None;
    double at = 0;  // where its sound stopped, in seconds
    bool failed() const { return kind != Kind::None; }
};

// What the player shows of its start at `from` seconds once it no longer plays: None while it
// plays, loads, or played out a file whose data lasted.
Stop of(MyPlayer* player, double from);

// The report window's lines of the record's stop on the player `who` names ("The preview"):
// its title, where its sound stopped, its file and the cause.
void tell(const QString& who, std::int64_t record, const Stop& stop);

}  // namespace stoppedsound
