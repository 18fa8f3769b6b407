#pragma once
// GIO's own connections to the session and system buses (the ones GVfs and every other GIO
// service share) end the process with SIGTERM when their bus daemon goes away: a station that
// had once mounted a server share quit, on air, when the desktop's session bus ended or was
// restarted. Installed before anything of the process uses GIO, this keeps the process: every
// D-Bus connection of GIO's, made before or after, and whichever library made it, is kept
// from ending the process as it closes, and GIO's calls on the bus it lost fail at once
// ("The connection is closed", or no bus to connect to) in place of a quit.
#include <QString>
#include <functional>

namespace network::giobus {

// Installs the keeping once for the process; later calls only replace `lost`. `lost` is told,
// on whatever thread GIO closes the connection on, the name of a shared bus GIO lost
// ("session bus", "system bus"), once per bus for the process.
void keepTheProcessWhenABusEnds(std::function<void(const QString& bus)> lost);

}  // namespace network::giobus
