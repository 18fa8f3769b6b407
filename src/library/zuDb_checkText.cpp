// The damage test of stored texts; the byte rules live with the tag text helpers.
#include "library/tags/TagText.h"
#include "library/zuDb.h"

bool zuDb::checkText(QByteArrayView text) { return tagtext::checkText(text); }

bool zuDb::checkText(const QString& text) { return tagtext::checkText(text.toUtf8()); }
