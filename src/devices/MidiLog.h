#pragma once
// The MIDI side's debug log: what the program notes about the sequencer and its ports, such
// as a machine without one (normal on many PCs). Hidden unless asked for, e.g.
// QT_LOGGING_RULES="kelvara.midi.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMidi)
