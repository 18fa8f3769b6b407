#pragma once
// Root passes every read and write permission check, so a test of what the program does
// with a file it may not read or write would test nothing when run as root (as in CI).
// While an AsUnprivilegedUser lives, the calling thread alone runs as the user "nobody"
// with no supplementary groups; the other threads of the test keep their credentials, and
// the thread's own come back afterwards. Run as any other user, it changes nothing: that
// user is already unprivileged.
//
// The files a check uses must be reachable by that user: their folders searchable by others
// (see openToOthers).
#include <sys/types.h>

#include <QString>
#include <vector>

class AsUnprivilegedUser {
  public:
    AsUnprivilegedUser();
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // False when the thread could not leave root (then the check would be no check).
    bool dropped() const { return dropped_ || !wasRoot_; }

    // Makes the test's own folder searchable by others, so that the unprivileged user can
    // reach the files made for it inside; false when a folder above it is closed to others
    // (folders outside the test are left as they are). Call before the switch.
    static bool openToOthers(const QString& folder);

  private:
    bool wasRoot_ = false;
    bool dropped_ = false;
    std::vector<gid_t> groups_;
};
