/*
 * Checks the configured site address, falling back to the default without a web scheme or host,
 * and builds page addresses on it.
 */
#include "playback/ProductSite.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"

namespace productsite {

QString address() {
    QString site = encodedecode::resRead(SettingsIds::ProductSiteAddress).trimmed();
    const QUrl url(site);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
        url.host().isEmpty())
        site = QStringLiteral("https://kelvara.org");
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    return site;
}

// The path brings its own leading slash, as address() ends without one.
QUrl page(const QString& path) { return QUrl(address() + path); }

}  // namespace productsite
