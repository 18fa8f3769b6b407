#pragma once
// Keeps the program to one run per user on this computer: a lock (flock) on the file
// "Kelvara.lock" in the user's runtime folder, held for as long as the run's process lives.
// The kernel lets the lock go with the process however it ends (a quit, a crash, SIGKILL), so
// no lock is ever left behind by a run that has gone. The session bus name keeps the program
// single within a desktop session and hands a second start's files over; this lock holds
// without a bus too (a start from a bare X session, a script or a remote shell), where two
// runs would otherwise read and write one library, one playlist backup and one set of logs.
//
// The runtime folder is $XDG_RUNTIME_DIR, else /run/user/<uid> when it is the user's, else a
// folder "kelvara-<uid>" of the user's own (mode 0700) in the temporary folder. The file
// holds the process number of the run that holds the lock, for a second start to name it.
#include <QString>

namespace platform {

class ProgramLock {
  public:
    // Takes the lock on `file` (empty: the one in the runtime folder), without waiting.
    explicit ProgramLock(const QString& file = QString());
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // This run holds the lock.
    bool held() const { return fd_ >= 0; }
    // Another run holds it.
    bool heldElsewhere() const { return heldElsewhere_; }
    // That run's process number; 0 when the file does not name one (yet).
    long long holder() const { return holder_; }
    // Why no lock could be taken at all (no runtime folder, a file that cannot be made); empty
    // when it was taken or another run holds it.
    QString problem() const { return problem_; }

    // The file locked when none is given; empty when there is no runtime folder to put it in.
    static QString defaultFile();
    // What a start that finds the lock held tells the operator.
    static QString heldElsewhereMessage(long long holder);

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    long long holder_ = 0;
    QString problem_;
};

}  // namespace platform
