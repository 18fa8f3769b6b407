#include "platform/mpris/MprisPlayerState.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QVariantMap>
#include <algorithm>

namespace mpris {
namespace {

// A map of the bus (a{sv}), demarshalled however it came.
QVariantMap mapOf(const QVariant& v) {
    if (v.canConvert<QDBusArgument>()) {
        QVariantMap map;
        v.value<QDBusArgument>() >> map;
        return map;
    }
    return v.toMap();
}

QVariant plain(const QVariant& v) {
    return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
}

}  // namespace

std::int64_t PlayerState::nowMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

std::optional<PlayerState> PlayerState::of(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariantMap all = mapOf(reply.arguments().first());
    PlayerState s;
    s.seenAtMs = nowMs();
    s.status = plain(all.value(QStringLiteral("PlaybackStatus"))).toString();
    s.position = plain(all.value(QStringLiteral("Position"))).toLongLong() / 1e6;
    bool ok = false;
    const double rate = plain(all.value(QStringLiteral("Rate"))).toDouble(&ok);
    s.rate = ok && rate > 0 ? rate : 1;
    const QVariant volume = plain(all.value(QStringLiteral("Volume")));
    if (volume.isValid()) s.volume = volume.toDouble();
    const QVariantMap metadata = mapOf(plain(all.value(QStringLiteral("Metadata"))));
    const QVariant length = plain(metadata.value(QStringLiteral("mpris:length")));
    if (length.isValid()) s.length = length.toLongLong() / 1e6;
    const QVariant id = plain(metadata.value(QStringLiteral("mpris:trackid")));
    s.trackId = id.canConvert<QDBusObjectPath>()
                    ? QVariant::fromValue(id.value<QDBusObjectPath>())
                    : QVariant::fromValue(QDBusObjectPath(id.toString()));
    return s;
}

double PlayerState::positionNow() const {
    if (!playing()) return position;
    const std::int64_t ran = std::clamp<std::int64_t>(nowMs() - seenAtMs, 0, kRunOnMs);
    return position + double(ran) / 1000 * rate;
}

void PlayerState::seenAt(double seconds) {
    position = seconds;
    seenAtMs = nowMs();
}

void PlayerState::seenPaused() {
    seenAt(positionNow());
    status = QStringLiteral("Paused");
}

void PlayerState::seenPlaying() {
    seenAt(positionNow());
    status = QStringLiteral("Playing");
}

}  // namespace mpris
