#pragma once
// The second report line of a refused metadata update: what the server said, as plain text
// ("      Server Responded: 404 - Not Found - The page was not found").
#include <QByteArray>
#include <QString>

namespace serverlog {

// The visible text of an answer page: character references decoded, only what follows
// "<body>" when there is one, tags removed, its first line cut to 100 characters.
QString serverText(const QByteArray& page);

QString serverRespondedLine(int status, const QString& reason, const QByteArray& page);

}  // namespace serverlog
