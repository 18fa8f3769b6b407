#pragma once
// The desktop's mount service: GIO's g_file_mount_enclosing_volume, which GVfs carries out
// over D-Bus (the share appears under $XDG_RUNTIME_DIR/gvfs). The account and password go
// to the service through a GMountOperation, never a command line, URL or log.
//
// The mounts run on a thread of the mounter's own with its own GLib main context, for as
// long as the mounter lives. A call waits for its answer at most one tick on the main thread
// (`mainThreadWaitMs`), the service's whole time (`timeoutMs`) on any other; a mount still
// under way answers Started, and a second call for the same share joins it. A share whose
// mount failed is not asked for again for `retryAfterMs`: the calls in between answer with
// that failure at once, so that a library of tracks on an absent server does not ask the
// service track after track.
#include <memory>

#include "core/ServerVolumeMounter.h"

namespace network {

class GioVolumeMounter final : public ServerVolumeMounter {
  public:
    GioVolumeMounter();
    // Cancels the mounts under way and ends the thread; a thread still held after 5 s (by a
    // session bus that does not answer) is left to the process's end.
    ~GioVolumeMounter() override;

    Result mount(const QString& url, const QString& user, const QString& password,
                 QString* error) override;

    int timeoutMs = 10000;
    int mainThreadWaitMs = 17;
    int retryAfterMs = 30000;

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace network
