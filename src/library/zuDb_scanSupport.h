#pragma once
// Helpers shared by the full and the quick library scan.
#include <QString>

namespace libraryscan {

// Stream and web addresses: a scheme other than "file" before the first "://". They have
// no file to look for.
inline bool isStreamLocation(const QString& location) {
    const qsizetype at = location.indexOf(QLatin1String("://"));
    if (at < 0) return false;
    return location.left(at).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0;
}

}  // namespace libraryscan
