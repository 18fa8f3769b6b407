#pragma once
// Whether a deck can be heard: its player's output ended (the sound server went), stands
// still (the sound server is held up and takes no sound) or no device would take it. No track
// starts on such a deck, none is logged as played, and the watchdogs leave the deck on air alone:
// it plays on from where it stands once the output is back.
#include <QDateTime>
#include <functional>
#include <optional>

class Controler;
class QString;

namespace onair {

bool deckOutputLost(const Controler* deck);

// When the sound of a play started on the deck went out of the deck's output, asked of the
// player its slot holds when the play log's line is due (PlayLog::SoundOut).
std::function<std::optional<QDateTime>(const QDateTime& started)> deckSoundOut(
    const Controler& deck);

// What the operator is told of the output (it stopped, stands still, a press waits for it, the
// microphone switched on has no input): in the log, the report and a notice that waits for
// nobody.
void tellOfOutput(const QString& told);

}  // namespace onair
