#pragma once
// One run of the soak's station, in the station program: the program built as main() builds
// it (src/mainwindow/Program.h), on the null audio device, with its ticks, its date and time
// and the device's pace all on a VirtualClock that starts at `start`; the main thread's event
// loop runs on the clock too. While it plays, the run writes its record (SoakRecord.h),
// saves the library every virtual hour, prints "clock <seconds since the epoch>" every
// virtual minute, and at `until` ends the program the way the system does (SIGTERM).
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace soak {

struct RunOptions {
    QString record;  // the record file, appended to
    QDateTime start;
    QDateTime until;
    double factor = 0;  // at most this many times real time; 0: as fast as it settles
};

QStringList runArguments(const RunOptions& options);
bool parseRunArguments(const QStringList& arguments, RunOptions& options, QString* error);

// The station program's main(): the exit status.
int runStation(int argc, char** argv, const RunOptions& options);

}  // namespace soak
