#pragma once
// Refresh Play Counts (the Library Tools menu): after the administration lock and the
// operator's confirmation, the play logs are read in slices under the wait window with its
// Cancel button, the program running on between slices; only a scan that read every file
// writes the counts. With no log file found (no Logs folder) every record's count becomes 0:
// no line names it.
class form1;

namespace formplaycounts {

// The menu item's handler, made with the window's other handlers.
void attach(form1& window);
// The run: `confirm` asks the operator first.
void updatePlayCounts(form1& window, bool confirm);

}  // namespace formplaycounts
