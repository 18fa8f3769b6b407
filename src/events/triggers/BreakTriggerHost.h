#pragma once
// What the break trigger window reaches in the running program: the transport's segue and
// fail-safe timer, the report window, the diagnostic log, a message box and the playlist's
// break insertion. The main window gives the real one (Form1BreakTriggers); tests give
// their own. Every call is made on the main thread.
#include <QString>

namespace triggers {

class BreakTriggerHost {
  public:
    virtual ~BreakTriggerHost() = default;
    // Segue now (form1.segway_click).
    virtual void segue() {}
    // The transport's fail-safe timer of trigger breaks off.
    virtual void stopFailSafe() {}
    // A line in the report window, which comes forward.
    virtual void reportLine(const QString& /*text*/) {}
    // The same with the date and time in front.
    virtual void reportLineWithTimeStamp(const QString& /*text*/) {}
    // A trace line of the serial console in the diagnostic log window (written only in
    // serial console mode).
    virtual void debugLog(const QString& /*text*/) {}
    // The diagnostic log window at this size, for the console's lines.
    virtual void sizeDebugLog(int /*width*/, int /*height*/) {}
    // A message to the operator, without waiting for the answer.
    virtual void showMessage(const QString& /*text*/) {}
    // Inserts a break row carrying the code at the cue position and cues the next row.
    virtual void addBreak(const QString& /*code*/) {}
    // The Alt (Option) key is held.
    virtual bool optionKeyDown() { return false; }
};

}  // namespace triggers
