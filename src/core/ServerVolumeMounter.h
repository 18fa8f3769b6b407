#pragma once
// The desktop's mount service as MountServer reaches it: a server share mounted with an
// account and password handed over as parameters (never a command line, URL or log). The
// transfers area installs the GIO/GVfs mounter; the default mounts nothing and says so.
#include <QString>

#include "platform/Seam.h"

class ServerVolumeMounter {
  public:
    // Mounted: the share is there. Started: the service works on it, and the share appears
    // among the volumes once it is mounted. Failed: with the service's error text.
    enum class Result { Mounted, Started, Failed };

    virtual ~ServerVolumeMounter() = default;
    // Mounts "smb://server/share" (or the afp:// form). Never holds the main thread longer
    // than a tick: a mount that takes longer goes on and answers Started.
    virtual Result mount(const QString& url, const QString& user, const QString& password,
                         QString* error) = 0;
};

class ServerVolumeMounterDefaults final : public ServerVolumeMounter {
  public:
    Result mount(const QString&, const QString&, const QString&, QString* error) override {
        if (error) *error = QStringLiteral("No mount service is available.");
        return Result::Failed;
    }
};
template <>
struct SeamDefault<ServerVolumeMounter> {
    using type = ServerVolumeMounterDefaults;
};
