#pragma once
// Unicode helpers of the platform's text kit: accent removal and UTF-8 validity.
#include <QByteArray>
#include <QString>

namespace platform {

// Letters with diacritical marks become their base letters ("Beyoncé" gives "Beyonce");
// letter case stays. Decomposes, drops the combining marks and recomposes the rest.
QString removeAccents(const QString& text);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(const QByteArray& bytes);

}  // namespace platform
