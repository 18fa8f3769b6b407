/*
 * Holds the interface's one out-of-line definition, its virtual destructor.
 */
#include "playback/MyPlayer.h"

MyPlayer::~MyPlayer() = default;
