#include "platform/stream/StreamUrl.h"

#include <QUrl>

namespace streamurl {

bool isStreamUrl(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("icy");
}

}  // namespace streamurl
