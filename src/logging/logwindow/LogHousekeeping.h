#pragma once
// The housekeeping of the log files, run before the log chooser opens (at most once a day):
// in the Logs folder and every folder inside it, a "Log " file created before today that is
// empty is deleted, and one that is not gets the text file type and creator ("TEXT", "ttxt").
// Main thread; `pace` has a turn every 50 items.
#include <QString>
#include <functional>

namespace logwindow {

// `folder` empty: the Logs folder.
void fixLogTypes(const QString& folder, const std::function<void()>& pace = {});

}  // namespace logwindow
