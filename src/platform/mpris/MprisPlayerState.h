#pragma once
// What one player on the session bus showed when it was last read (every property of its
// player interface at once), kept beside it so that whoever asks for its position, length
// or volume is answered at once. The position runs on from the reading at the player's rate
// while it plays, as the players' interface has its readers do, for at most a second: a
// player that stops answering (stalled, or its bus) is taken to stand where it was seen.
#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace mpris {

struct PlayerState {
    QString status;       // PlaybackStatus: "Playing", "Paused", "Stopped"; empty: never read
    double position = 0;  // seconds, at `seenAtMs`
    std::int64_t seenAtMs = 0;
    double rate = 1;
    std::optional<double> length;  // the current track's (mpris:length); none: not stated
    QVariant trackId;              // the current track's (mpris:trackid, an object path)
    std::optional<double> volume;  // 0 to 1

    static constexpr std::int64_t kRunOnMs = 1000;

    // The state an answer to readPlayer gives, taken now; none when it is no such answer.
    static std::optional<PlayerState> of(const QDBusMessage& reply);
    bool stopped() const { return status.isEmpty() || status == QLatin1String("Stopped"); }
    bool playing() const { return status == QLatin1String("Playing"); }
    // Where the player is now, as far as it was seen.
    double positionNow() const;
    // The player was seen at `seconds` now (a seek it took), or standing where it is now
    // (a pause it took), or playing from where it is now.
    void seenAt(double seconds);
    void seenPaused();
    void seenPlaying();

    // Milliseconds of the clock the readings are stamped by.
    static std::int64_t nowMs();
};

}  // namespace mpris
