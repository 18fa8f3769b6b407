/*
 * Picks the stored address or the default, then passes it through host and scheme checks that
 * yield either that address or an empty string.
 */
#include "logging/ErrorReportHost.h"

#include <QHostAddress>
#include <QUrl>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "playback/ProductSite.h"

namespace errorreport {

QString reportAddress() {
    const QString stored = encodedecode::resRead(SettingsIds::ErrorReportAddress).trimmed();
    // A setting of spaces alone counts as unset, and the default faces the same checks.
    const QString address =
        stored.isEmpty() ? productsite::address() + QStringLiteral("/report") : stored;
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty()) return {};
    if (url.scheme() == QLatin1String("https")) return address;
    // Plain http only to this machine: a report never crosses a network unencrypted.
    const QHostAddress host(url.host());
    const bool local =
        url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
    return url.scheme() == QLatin1String("http") && local ? address : QString();
}

}  // namespace errorreport
