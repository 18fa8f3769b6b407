#pragma once
// What a failed write's system error means for the operator, and how it is mended, for the
// errors of a full disk and of a folder that cannot be written: "Permission denied" alone
// says neither which folder nor what to do about it.
#include <QString>

namespace platform {

// Whether a folder of the data folder's may be left for another data folder, or only mended
// where it is (the settings folder).
enum class Elsewhere { dataFolder, none };

// A sentence or two naming the trouble with `folder` that the system's error `code` tells
// of and its remedy; empty for any other error.
QString folderTrouble(int code, const QString& folder, Elsewhere elsewhere = Elsewhere::dataFolder);

}  // namespace platform
