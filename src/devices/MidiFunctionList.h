#pragma once
// The 111 rows of the MIDI mapping list, always the same set in the same order: the deck
// and general functions a controller drives, the lamps and meters the program drives, and
// the three output settings (light-on value, light-off value, data order). A row's key names
// its live variable of MIDIcc and its entry in a preset file.
#include <QString>
#include <vector>

struct MidiFunction {
    QString key;
    QString label;
};

const std::vector<MidiFunction>& midiFunctions();

// Key forms the learn and duplicate checks act on.
bool isOutputKey(const QString& key);  // begins with "out", any case
