#pragma once
// The entries of a player's command queue. While an engine loads a file, every call that
// changes the player is kept as one text - the entry name, then the text of each argument in
// the order of the call's parameters, joined by TAB - and replayed in order when the load
// ends. Every engine that defers calls encodes and decodes them here, so an entry always
// reads back as the call that made it: integers in decimal, numbers in their shortest exact
// form, Booleans as "True" or "False".
#include <QFileInfo>
#include <QString>
#include <cstdint>

class MyPlayer;

namespace commandqueue {

// One encoder per deferrable call.
QString openFile(const QFileInfo& file, std::int64_t record, bool keylock);
QString play();
QString stop();
QString setBalance(std::int64_t balance);
QString setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid);
QString setLooping(bool on);
QString setOutput(const QString& role, std::int64_t channel);
QString setPitchLock(bool on);
QString setPosition(double seconds);
QString setRate(double rate);
QString setSelectionLength(double seconds);
QString setSelectionNone();
QString setSelectionStart(double seconds);
QString setVolume(std::int64_t volume);

// Whether the entry reopens the player (the replay on the player itself stops behind it).
bool isOpenFile(const QString& entry);

// Decodes the entry and makes its call on target. An entry whose name is not one of the
// calls above is skipped; false then.
bool replay(const QString& entry, MyPlayer& target);

}  // namespace commandqueue
