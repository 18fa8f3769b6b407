#include "network/GioBusLoss.h"

#include <sys/socket.h>
#include <sys/un.h>

// GIO names a struct member "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QByteArray>
#include <QFileInfo>
#include <QSet>
#include <mutex>

namespace network::giobus {
namespace {

std::mutex mutex;
std::function<void(const QString&)> lostHook;
QSet<QString> told;

// The socket paths a D-Bus address names ("unix:path=...", "unix:abstract=..."), each as the
// kernel reports a peer's: an abstract name after a leading NUL.
QList<QByteArray> socketPaths(const QByteArray& address) {
    QList<QByteArray> paths;
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:")) continue;
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            const QByteArray value =
                QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
            if (pair.startsWith("path=")) paths << value;
            if (pair.startsWith("abstract=")) paths << QByteArray(1, '\0') + value;
        }
    }
    return paths;
}

// The path of the bus daemon's socket at the connection's other end; empty where it is no
// local socket, or no longer says.
QByteArray peerPath(GDBusConnection* connection) {
    GIOStream* stream = g_dbus_connection_get_stream(connection);
    if (!G_IS_SOCKET_CONNECTION(stream)) return {};
    const int fd = g_socket_get_fd(g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream)));
    sockaddr_un peer{};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
        peer.sun_family != AF_UNIX || size <= offsetof(sockaddr_un, sun_path))
        return {};
    QByteArray path(peer.sun_path, qsizetype(size - offsetof(sockaddr_un, sun_path)));
    if (!path.startsWith('\0')) path.truncate(qstrnlen(path.constData(), path.size()));
    return path;
}

bool samePath(const QByteArray& a, const QByteArray& b) {
    if (a == b) return true;
    if (a.startsWith('\0') || b.startsWith('\0')) return false;
    const QString ca = QFileInfo(QString::fromLocal8Bit(a)).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(QString::fromLocal8Bit(b)).canonicalFilePath();
}

// GIO keeps one shared connection per bus; the only ones it makes to end the process are
// those. The system bus is the one at the system bus's address; the other is the session's.
QString busOf(GDBusConnection* connection) {
    gchar* system = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    const QList<QByteArray> systemPaths = socketPaths(QByteArray(system));
    g_free(system);
    const QByteArray peer = peerPath(connection);
    for (const QByteArray& path : systemPaths)
        if (!peer.isEmpty() && samePath(peer, path)) return QStringLiteral("system bus");
    return QStringLiteral("session bus");
}

// Runs as any connection's "closed" is emitted, before the connection's own handler, which
// raises SIGTERM for a connection set to end the process.
gboolean onClosed(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2) return TRUE;
    auto* connection = G_DBUS_CONNECTION(g_value_get_object(&values[0]));
    const bool vanished = g_value_get_boolean(&values[1]);
    if (!g_dbus_connection_get_exit_on_close(connection)) return TRUE;
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    if (!vanished) return TRUE;
    const QString bus = busOf(connection);
    std::function<void(const QString&)> hook;
    {
        std::lock_guard lock(mutex);
        if (told.contains(bus)) return TRUE;
        told.insert(bus);
        hook = lostHook;
    }
    if (hook) hook(bus);
    return TRUE;
}

}  // namespace

void keepTheProcessWhenABusEnds(std::function<void(const QString& bus)> lost) {
    {
        std::lock_guard lock(mutex);
        lostHook = std::move(lost);
    }
    static std::once_flag installed;
    std::call_once(installed, [] {
        // The class stays for the process, and with it the signal the hook is on.
        g_type_class_ref(G_TYPE_DBUS_CONNECTION);
        const guint closed = g_signal_lookup("closed", G_TYPE_DBUS_CONNECTION);
        g_signal_add_emission_hook(closed, 0, onClosed, nullptr, nullptr);
    });
}

}  // namespace network::giobus
