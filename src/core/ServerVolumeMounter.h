#pragma once
// The desktop's mount service as MountServer reaches it: a server share mounted with an
// account and password handed over as parameters (never a command line, URL or log). The
// transfers area installs the GIO/GVfs mounter; the default mounts nothing and says so.
#include <QString>

#include "platform/Seam.h"

class ServerVolumeMounter {
  public:
    virtual ~ServerVolumeMounter() = default;
    // Mounts "smb://server/share" (or the afp:// form); false with the service's error text.
    virtual bool mount(const QString& url, const QString& user, const QString& password,
                       QString* error) = 0;
};

class ServerVolumeMounterDefaults final : public ServerVolumeMounter {
  public:
    bool mount(const QString&, const QString&, const QString&, QString* error) override {
        if (error) *error = QStringLiteral("No mount service is available.");
        return false;
    }
};
template <>
struct SeamDefault<ServerVolumeMounter> {
    using type = ServerVolumeMounterDefaults;
};
