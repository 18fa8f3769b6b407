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

// Length of the well-formed UTF-8 sequence that starts at `pos` (1 for ASCII), 0 when the
// byte there does not start one.
int utf8SequenceLength(const QByteArray& bytes, qsizetype pos);

// Reads the bytes as UTF-8, each byte that is not part of a well-formed sequence as Mac
// Roman, so that nothing turns into replacement characters.
QString utf8WithMacRomanFallback(const QByteArray& bytes);

}  // namespace platform
