#pragma once
// The library sync's datagrams between stations: "KSYN", a version byte, the message number,
// a stamp, the sender's id and the data text, closed by an HMAC-SHA256 over all of it with
// the station group's secret. A datagram whose MAC does not match (another group, a forgery,
// a damaged packet) decodes to nothing. The stamp (milliseconds since the epoch times 1000
// plus a count) rises with every datagram a sender sends, so the receiver's ReplayGuard can
// drop a datagram it has seen, or one recorded long ago and sent again.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace network::sync {

// The numbered messages of the discovery group.
inline constexpr int kWhoSharesMyLibrary = 1;  // empty data: every member answers 2
inline constexpr int kLibraryAnswer = 2;       // "<asker id>\t<version>\t<library fingerprint>"
inline constexpr int kLink = 3;                // "<peer id>\t<version>": we share one library
inline constexpr int kUnlink = 4;              // "<peer id>": the link is broken
inline constexpr int kReloadSafety = 85;       // the second reload request, should 86 be lost
inline constexpr int kReload = 86;             // reload the shared library
inline constexpr int kReloaded = 87;           // "<asker id>": the reload it asked for is done
inline constexpr int kNameAnnounce = 411;      // the data is the sender's system name

inline constexpr int kMaxDatagram = 1400;  // one Ethernet frame, no fragments

struct Datagram {
    int message = 0;
    QString sender;  // the sending station's id
    quint64 stamp = 0;
    QByteArray data;  // UTF-8
};

// The datagram's bytes; empty when the sender or data are too long for one datagram.
QByteArray encode(const Datagram& datagram, const QByteArray& key);
// The datagram, or nothing when the bytes are not one of ours signed with `key`.
std::optional<Datagram> decode(const QByteArray& bytes, const QByteArray& key);

// A sender's stamps: rising, from this station's clock.
class StampSource {
  public:
    quint64 next(qint64 nowMs);

  private:
    quint64 last_ = 0;
};

// Accepts each sender's stamps only when they rise and lie within `kWindowMs` of this
// station's clock: a repeated datagram, or one older than the window, is refused.
class ReplayGuard {
  public:
    static constexpr qint64 kWindowMs = 120 * 1000;
    bool accept(const QString& sender, quint64 stamp, qint64 nowMs);

  private:
    void forgetOlderThan(qint64 nowMs);
    QHash<QString, quint64> last_;
};

}  // namespace network::sync
