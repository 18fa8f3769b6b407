#pragma once
// A failure once the quit is under way: nobody need be at the screen any more, so it is a
// time-stamped line of the report window and a line on stderr, never a window that waits for
// an answer. Main thread only.
#include <QString>

namespace encodedecode {

void reportFailureAtQuit(const QString& message);

// Marks the stretch of a confirmed quit that writes what the program keeps (the library
// among it): a message that needs no answer is then a report line, not a notice.
class QuitUnderWay {
  public:
    QuitUnderWay();
    ~QuitUnderWay();
    QuitUnderWay(const QuitUnderWay&) = delete;
    QuitUnderWay& operator=(const QuitUnderWay&) = delete;
    static bool now();

  private:
    bool before_;
};

// A message that needs no answer: the alert while the program runs, a report line once the
// quit is under way (QuitUnderWay, or quitnow).
void tellOrReportAtQuit(const QString& message);

}  // namespace encodedecode
