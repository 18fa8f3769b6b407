#pragma once
// The sound libraries under PortAudio print what they find while they probe (ALSA's missing
// cards and plug-ins, JACK's absent server) straight to the terminal. These go to the audio
// debug log instead. Installed once, before PortAudio starts; later calls do nothing.
namespace audiolibrarymessages {

void install();

}  // namespace audiolibrarymessages
