#pragma once
// The desktop's mount service: GIO's g_file_mount_enclosing_volume, which GVfs carries out
// over D-Bus (the share appears under /run/user/UID/gvfs). The account and password go to
// the service through a GMountOperation, never a command line, URL or log. Runs on a thread
// of its own with its own main context, and waits at most `timeoutMs`.
#include "core/ServerVolumeMounter.h"

namespace network {

class GioVolumeMounter final : public ServerVolumeMounter {
  public:
    bool mount(const QString& url, const QString& user, const QString& password,
               QString* error) override;
    int timeoutMs = 10000;
};

}  // namespace network
