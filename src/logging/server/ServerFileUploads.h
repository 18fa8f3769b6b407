#pragma once
// The upload of the now-playing output files (the now-playing, coming-up and recently
// played pages and the artwork, from the Logs folder) to the server logging's FTP and SFTP
// destinations. The transfers area installs the uploader; the default uploads nothing.
#include <QString>

#include "platform/Seam.h"

class ServerFileUploads {
  public:
    virtual ~ServerFileUploads() = default;
    // `destination` is "ftp://host[:port]/folder" or "sftp://…" without a login; the account
    // and its password (from the password store) come beside it. Returns at once: the
    // upload runs on a worker and reports its errors to the report window.
    virtual void uploadOutputFiles(const QString& destination, const QString& user,
                                   const QString& password) = 0;
};

class ServerFileUploadsDefaults final : public ServerFileUploads {
  public:
    void uploadOutputFiles(const QString&, const QString&, const QString&) override {}
};
template <>
struct SeamDefault<ServerFileUploads> {
    using type = ServerFileUploadsDefaults;
};
