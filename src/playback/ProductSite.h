#pragma once
// The product's web site, under which the program names its pages (the MusicKit page, the
// page about protected tracks): one address, a setting, with the project's own site as its
// default.
#include <QString>
#include <QUrl>

namespace productsite {
// Setting 3430 when it holds an http or https address, else the default.
QString address();
// The site address followed by the page's path ("/musickit/", "/faq-drm").
QUrl page(const QString& path);
}  // namespace productsite
