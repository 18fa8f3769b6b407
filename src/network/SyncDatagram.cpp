/*
 * Packs and unpacks the signed datagrams and judges their stamps. A stamp from StampSource goes
 * into encode; on receipt decode must come before ReplayGuard::accept, because the guard records
 * the sender and stamp it is given and checks no signature itself. encode and decode have to agree
 * on the order and width of the fields, so a change to one needs the same change in the other.
 */
#include "network/SyncDatagram.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace network::sync {
namespace {

constexpr char kMagic[] = "KSYN";
constexpr int kMagicSize = 4;
constexpr quint8 kVersion = 1;
constexpr int kMacSize = 32;
constexpr int kMaxSender = 64;

QByteArray macOf(QByteArrayView body, const QByteArray& key) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(body.data(), body.size());
    return mac.result();
}

template <class Number>
void put(QByteArray& out, Number value) {
    char bytes[sizeof(Number)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(Number));
}

// Reads big-endian numbers and byte runs off the front of a datagram.
class Reader {
  public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
    template <class Number>
    bool take(Number& value) {
        if (bytes_.size() - at_ < qsizetype(sizeof(Number))) return false;
        value = qFromBigEndian<Number>(bytes_.data() + at_);
        at_ += sizeof(Number);
        return true;
    }
    bool take(qsizetype size, QByteArray& out) {
        if (bytes_.size() - at_ < size) return false;
        out = bytes_.sliced(at_, size).toByteArray();
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

}  // namespace

QByteArray encode(const Datagram& datagram, const QByteArray& key) {
    const QByteArray sender = datagram.sender.toUtf8();
    if (sender.isEmpty() || sender.size() > kMaxSender || datagram.message < 0 ||
        datagram.message > 0xFFFF)
        return {};
    QByteArray out(kMagic, kMagicSize);
    put<quint8>(out, kVersion);
    put<quint16>(out, quint16(datagram.message));
    put<quint64>(out, datagram.stamp);
    put<quint8>(out, quint8(sender.size()));
    out.append(sender);
    // The length field has 16 bits, and the clamp keeps a larger size from wrapping. Data that
    // long is past kMaxDatagram, so the size check below refuses it.
    put<quint16>(out, quint16(qMin<qsizetype>(datagram.data.size(), 0xFFFF)));
    out.append(datagram.data);
    // The MAC covers every byte before it, the header included. The fixed fields and the MAC take
    // 50 bytes, so a 36-byte sender leaves 1400 - 50 - 36 = 1314 for the data.
    out.append(macOf(out, key));
    if (out.size() > kMaxDatagram) return {};
    return out;
}

std::optional<Datagram> decode(const QByteArray& bytes, const QByteArray& key) {
    if (key.isEmpty() || bytes.size() > kMaxDatagram ||
        bytes.size() < kMagicSize + 1 + 2 + 8 + 1 + 2 + kMacSize)
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(bytes).first(bytes.size() - kMacSize);
    // Constant-time comparison: the MAC is checked before anything of the body is believed.
    const QByteArray expected = macOf(body, key);
    const char* got = bytes.constData() + body.size();
    unsigned char difference = 0;
    for (int i = 0; i < kMacSize; ++i) difference |= quint8(expected[i] ^ got[i]);
    if (difference != 0) return std::nullopt;

    Reader in(body);
    QByteArray magic, sender, data;
    quint8 version = 0, senderSize = 0;
    quint16 message = 0, dataSize = 0;
    Datagram out;
    // The chain stops at the first field that is short or wrong. atEnd refuses leftover bytes, so
    // the two lengths must account for the whole body.
    if (!in.take(kMagicSize, magic) || magic != QByteArrayView(kMagic, kMagicSize) ||
        !in.take(version) || version != kVersion || !in.take(message) || !in.take(out.stamp) ||
        !in.take(senderSize) || senderSize == 0 || !in.take(senderSize, sender) ||
        !in.take(dataSize) || !in.take(dataSize, data) || !in.atEnd())
        return std::nullopt;
    out.message = message;
    out.sender = QString::fromUtf8(sender);
    out.data = data;
    return out;
}

quint64 StampSource::next(qint64 nowMs) {
    const quint64 fromClock = quint64(qMax<qint64>(nowMs, 0)) * 1000;
    // Stamps within one millisecond count up: 5000 ms gives 5000000, then 5000001. When the clock
    // steps back, last_ + 1 still rises.
    last_ = qMax(last_ + 1, fromClock);
    return last_;
}

bool ReplayGuard::accept(const QString& sender, quint64 stamp, qint64 nowMs) {
    const qint64 sentMs = qint64(stamp / 1000);
    // Both edges of the window are inclusive: at 500000 ms a stamp of 380000000 passes, while
    // 379999999 counts as 379999 ms and is refused.
    if (sentMs < nowMs - kWindowMs || sentMs > nowMs + kWindowMs) return false;
    const auto seen = last_.constFind(sender);
    if (seen != last_.cend() && stamp <= *seen) return false;
    if (last_.size() > 1024) forgetOlderThan(nowMs);
    // Reached by accepted stamps only, so a refused one leaves the sender's record as it was. A
    // stamp ahead of this clock is recorded too, and lower ones are then refused.
    last_.insert(sender, stamp);
    return true;
}

// A sender's last stamp outside the window can go: anything at or below it is refused by
// the window anyway.
void ReplayGuard::forgetOlderThan(qint64 nowMs) {
    for (auto it = last_.begin(); it != last_.end();) {
        if (qint64(*it / 1000) < nowMs - kWindowMs)
            it = last_.erase(it);
        else
            ++it;
    }
}

}  // namespace network::sync
