/*
 * Looks up Qt's own xcb connection, giving null before the application object exists or under
 * another platform plugin.
 */
#include "platform/system/ToolkitX11.h"

#include <QGuiApplication>

namespace platform {

xcb_connection_t* toolkitX11Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace platform
