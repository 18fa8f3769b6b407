#pragma once
// What a failed write's system error means for the operator, and how it is mended, for the
// errors of a full disk and of a folder that cannot be written: "Permission denied" alone
// says neither which folder nor what to do about it.
#include <QString>

namespace platform {

// A sentence or two naming the trouble with `folder` that the system's error `code` tells
// of and its remedy; empty for any other error.
QString folderTrouble(int code, const QString& folder);

}  // namespace platform
