/*
 * Supplies the fallback host, which gathers the report's lines in memory, and the search that
 * matches a line whichever line end it carries: "done\r" is found in a text holding "done\n".
 */
#include "playback/ASSPlayerHost.h"

#include <QGuiApplication>
#include <QScreen>

#include "playback/AVEngineServices.h"

ASSPlayerHost::~ASSPlayerHost() = default;

void ASSPlayerHostDefaults::logline(const QString& text, bool, bool, bool) {
    text_ += text + QLatin1Char('\n');
    avengineservices::debugLog(text);
}

int ASSPlayerHostDefaults::mainScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Used when Qt has no primary screen.
    return screen ? screen->geometry().width() : 1440;
}

bool reportHolds(ASSPlayerHost& host, const QString& text) {
    QString shown = host.reportText();
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString wanted = text;
    wanted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown.contains(wanted);
}
