#pragma once
// The screen at a track start: the video window shows the started deck's picture (unless the
// ambient video keeps the screen), the menu bar around full-screen video, the default-segue
// display following the started deck's auto-trim, the compact deck's clock redrawn, and the
// album art out of its end-of-track flash.
class Controler;
class form1;

namespace TrackStartDisplay {

// Whether the menu bar shows over full-screen video: when the video window is hidden, or
// when the started deck has no picture and no ambient video plays.
bool menuBarShown(bool videoWindowVisible, bool startedHasVideo, bool ambientPlaying);

void video(form1& window, Controler& started);
// The default-segue display shows whether the started deck trims its end itself, as it
// stands before the segue overrides move the deck's segue point.
void defaultSegue(form1& window, Controler& started);
// The compact deck's clock and the album art.
void display(form1& window, Controler& started);

}  // namespace TrackStartDisplay
