/*
 * Holds the interface's virtual destructor, which lets an implementation be deleted through it.
 */
#include "playback/VideoWindowServices.h"

VideoWindowServices::~VideoWindowServices() = default;
