#include "platform/system/BusProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QList>
#include <QMap>
#include <cerrno>
#include <cstring>
#include <optional>

namespace platform::busprobe {
namespace {

// One address of a list: its kind ("unix", "tcp", ...) and its keys, unescaped.
struct Address {
    QByteArray kind;
    QMap<QByteArray, QByteArray> keys;
};

QList<Address> parsed(const QByteArray& addresses) {
    QList<Address> list;
    for (const QByteArray& one : addresses.split(';')) {
        const qsizetype colon = one.indexOf(':');
        if (colon <= 0) continue;
        Address address{one.left(colon), {}};
        for (const QByteArray& pair : one.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            if (equals > 0)
                address.keys.insert(pair.left(equals),
                                    QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
        }
        list << address;
    }
    return list;
}

// A socket that closes with its scope.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

enum class Connected { Yes, Refused, Silent };

// Waits for `events` on `fd` until the deadline; true when they came.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// A connection begun without waiting, then waited for. A unix socket whose daemon takes no
// more connections (its queue full) is one that does not answer.
Connected connectWithin(const Socket& socket, const sockaddr* where, socklen_t length,
                        const QDeadlineTimer& deadline) {
    if (::connect(socket.fd(), where, length) == 0) return Connected::Yes;
    if (errno == EAGAIN) return Connected::Silent;
    if (errno != EINPROGRESS) return Connected::Refused;
    if (!waitFor(socket.fd(), POLLOUT, deadline)) return Connected::Silent;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 ? Connected::Yes : Connected::Refused;
}

int nonBlockingSocket(int family) {
    return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// A unix address: its socket's path, or its name in the abstract namespace.
std::optional<Connected> connectUnix(const Address& address, std::optional<Socket>& socket,
                                     const QDeadlineTimer& deadline) {
    const bool abstract = address.keys.contains("abstract");
    const QByteArray name = address.keys.value(abstract ? "abstract" : "path");
    if (name.isEmpty()) return std::nullopt;  // an address to listen on, not to connect to
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    if (name.size() + offset >= qsizetype(sizeof where.sun_path)) return Connected::Refused;
    std::memcpy(where.sun_path + offset, name.constData(), std::size_t(name.size()));
    socket.emplace(nonBlockingSocket(AF_UNIX));
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    return connectWithin(*socket, reinterpret_cast<const sockaddr*>(&where), length, deadline);
}

// A TCP address: the first of the host's addresses that takes the connection.
std::optional<Connected> connectTcp(const Address& address, std::optional<Socket>& socket,
                                    const QDeadlineTimer& deadline) {
    const QByteArray host = address.keys.value("host", "localhost");
    const QByteArray port = address.keys.value("port");
    if (port.isEmpty()) return std::nullopt;
    addrinfo hints{};
    const QByteArray family = address.keys.value("family");
    hints.ai_family = family == "ipv4" ? AF_INET : family == "ipv6" ? AF_INET6 : AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0)
        return Connected::Refused;
    Connected result = Connected::Refused;
    for (const addrinfo* a = found; a && result == Connected::Refused; a = a->ai_next) {
        socket.emplace(nonBlockingSocket(a->ai_family));
        result = connectWithin(*socket, a->ai_addr, a->ai_addrlen, deadline);
    }
    ::freeaddrinfo(found);
    return result;
}

bool sendAll(int fd, const QByteArray& bytes) {
    return ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) ==
           ssize_t(bytes.size());
}

// Reads until `enough` holds of what came, the daemon closes, or the deadline; nullopt when
// nothing came in time.
template <typename Enough>
std::optional<QByteArray> readWithin(int fd, const QDeadlineTimer& deadline, Enough enough) {
    QByteArray got;
    while (!enough(got)) {
        if (!waitFor(fd, POLLIN, deadline)) return std::nullopt;
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0) return got;  // the daemon closed: an answer too
        if (n < 0 && errno != EINTR && errno != EAGAIN) return got;
        if (n > 0) got.append(buffer, n);
    }
    return got;
}

// The bus's Hello, every client's first call, as the wire carries it (little-endian header
// with its path, destination, interface and member; no body).
QByteArray helloMessage() {
    QByteArray m("l\x01\x00\x01", 4);  // little-endian, a method call, no flags, version 1
    const auto pad = [&m](int to) {
        while (m.size() % to != 0) m.append('\0');
    };
    const auto word = [&m, &pad](quint32 value) {
        pad(4);
        for (int shift = 0; shift < 32; shift += 8) m.append(char((value >> shift) & 0xff));
    };
    word(0);  // the body's length
    word(1);  // the serial
    const qsizetype fieldsLength = m.size();
    word(0);
    const auto field = [&](char code, char type, const char* value) {
        pad(8);
        m.append(code).append('\x01').append(type).append('\0');
        word(quint32(std::strlen(value)));
        m.append(value).append('\0');
    };
    field(1, 'o', "/org/freedesktop/DBus");
    field(6, 's', "org.freedesktop.DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    const auto length = quint32(m.size() - fieldsLength - 4);
    for (int i = 0; i < 4; ++i) m[fieldsLength + i] = char((length >> (8 * i)) & 0xff);
    pad(8);
    return m;
}

// The authentication as the D-Bus library makes it (EXTERNAL, by this process's user), then,
// once it is taken, Hello: the daemon answered when a line came back (a refusal, over TCP,
// leaves the library other ways) and, after an OK, Hello's reply.
Answer converse(int fd, const QDeadlineTimer& deadline) {
    const QByteArray uid = QByteArray::number(::geteuid()).toHex();
    if (!sendAll(fd, QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n"))
        return Answer::Answered;
    const std::optional<QByteArray> line =
        readWithin(fd, deadline, [](const QByteArray& got) { return got.contains("\r\n"); });
    if (!line) return Answer::Silent;
    if (!line->startsWith("OK ")) return Answer::Answered;
    if (!sendAll(fd, "BEGIN\r\n" + helloMessage())) return Answer::Answered;
    // A message's fixed header is 16 bytes.
    const auto reply =
        readWithin(fd, deadline, [](const QByteArray& got) { return got.size() >= 16; });
    return reply ? Answer::Answered : Answer::Silent;
}

}  // namespace

Answer ask(const QByteArray& addresses, QDeadlineTimer deadline) {
    const QList<Address> list = parsed(addresses);
    if (list.isEmpty()) return Answer::NotAsked;
    for (const Address& address : list) {
        std::optional<Socket> socket;
        std::optional<Connected> connected;
        if (address.kind == "unix") connected = connectUnix(address, socket, deadline);
        if (address.kind == "tcp") connected = connectTcp(address, socket, deadline);
        // An address the probe cannot follow is the library's to follow: it is not judged.
        if (!connected) return Answer::NotAsked;
        if (*connected == Connected::Silent) return Answer::Silent;
        if (*connected == Connected::Yes) return converse(socket->fd(), deadline);
    }
    return Answer::Unreachable;
}

}  // namespace platform::busprobe
