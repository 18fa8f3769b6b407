/*
 * Defines the audio category, letting info and above through by default.
 */
#include "platform/audio/AudioLog.h"

Q_LOGGING_CATEGORY(lcAudio, "kelvara.audio", QtInfoMsg)
