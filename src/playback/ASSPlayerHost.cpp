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
    return screen ? screen->geometry().width() : 1440;
}
