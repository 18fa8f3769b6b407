/*
 * Defines the log category, with info as its lowest default level.
 */
#include "devices/MidiLog.h"

Q_LOGGING_CATEGORY(lcMidi, "kelvara.midi", QtInfoMsg)
