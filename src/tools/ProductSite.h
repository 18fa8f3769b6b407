#pragma once
// The product's web site and the pages the program shows from it: the user guide (online
// for the running major version, else the copy shipped with the program), and the release
// notes of the running version. The site is the one address of setting 3430 (an http or https
// address; the project's own site by default). Before a page is shown the site is probed with
// a plain connection (nothing is sent) that may take at most 5 seconds; the probe never holds
// the main thread: its answer comes back through a callback. A computer the desktop reports
// as offline is not probed at all.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "playback/ProductSite.h"

namespace productsite {

// The site's host name.
QString host();
// The port a probe of the site connects to: the one its address names, else `standard`
// (443 for the site over HTTPS, 80 for the guide's plain HTTP).
quint16 port(quint16 standard);
// The running program's major version ("6" of "6.3.1").
int majorVersion();
// The site's address followed by "/guide/<major>".
QUrl onlineGuide(int major);
// "index.html" in "guide/<major>" of the program's resources folder ($KELVARA_RESOURCES_DIR,
// else share/kelvara beside the program); empty when it is not there.
QString localGuide(int major);
// Where that copy belongs, whether it is there or not.
QString localGuidePath(int major);
// The release notes of that version: the site's "/release-notes-<major>" ("-beta" for a
// version whose stage is before release), "?appver=<version>" and "&welcome=true" for the
// welcome after an update.
QUrl releaseNotes(const QString& version, bool welcome);

enum class Reach { Offline, Reachable, Unreachable };

// The desktop's own word on the network: false only when it says the computer is offline
// (no word counts as online).
bool computerOnline();

// Shows a page in the desktop's browser (tests put their own opener in).
void showPage(const QUrl& address);
void setPageOpenerForTesting(std::function<void(const QUrl&)> opener);

// Connects to host:port within `timeoutMs` and closes again; `done` runs on the main thread
// with the answer (Offline when `online` is false, without any connection).
void probe(const QString& host, quint16 port, bool online, int timeoutMs,
           std::function<void(Reach)> done);

}  // namespace productsite
