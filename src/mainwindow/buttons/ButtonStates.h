#pragma once
// The main window's selection- and playlist-dependent buttons: Enabled and Visible of
// fourteen buttons brought up to date from the window's state and its panes' lists, and a
// running preview kept on the selected track (form1.refreshButtons). Each button is written
// only when its state differs. Main thread only.
class form1;

namespace buttonstates {

void refreshButtons(form1& window);

}  // namespace buttonstates
