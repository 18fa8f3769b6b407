#include "mainwindow/onair/DeckOutput.h"

#include "core/UiServices.h"
#include "decks/Controler.h"
#include "platform/TimeSource.h"
#include "platform/audio/AudioLog.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace onair {

bool deckOutputLost(const Controler* deck) {
    if (!deck || !avengine::exists()) return false;
    MyPlayer* player = avengine::host().player(deck->Channel);
    return player && player->outputLost();
}

std::function<std::optional<QDateTime>(const QDateTime& started)> deckSoundOut(
    const Controler& deck) {
    // The play's start goes onto the steady clock by its distance from this moment, when its
    // line is queued, and the answer comes back the same way: the date and time may be set
    // while the line waits (or stand, as a test's clock does), the steady clock goes on.
    const QDateTime queuedAt = platform::currentDateTime();
    const MyPlayer::Steady steadyQueuedAt = platform::steadyNow();
    return [slot = deck.Channel, queuedAt,
            steadyQueuedAt](const QDateTime& started) -> std::optional<QDateTime> {
        if (!avengine::exists()) return started;
        MyPlayer* player = avengine::host().player(slot);
        if (!player) return started;
        using std::chrono::milliseconds;
        const MyPlayer::Steady steadyStarted =
            steadyQueuedAt - milliseconds(started.msecsTo(queuedAt));
        const std::optional<MyPlayer::Steady> out = player->soundOutFrom(steadyStarted);
        if (!out) return std::nullopt;
        if (*out <= steadyStarted) return started;
        return started.addMSecs(
            std::chrono::duration_cast<milliseconds>(*out - steadyStarted).count());
    };
}

void tellOfOutput(const QString& told) {
    qCWarning(lcAudio, "%s", qUtf8Printable(told));
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(told);
    Seam<encodedecode::AlertService>::get().noticeWithoutWaiting(told);
}

}  // namespace onair
