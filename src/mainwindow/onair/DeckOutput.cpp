#include "mainwindow/onair/DeckOutput.h"

#include "core/UiServices.h"
#include "decks/Controler.h"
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
    return [slot = deck.Channel](const QDateTime& started) -> std::optional<QDateTime> {
        if (!avengine::exists()) return started;
        MyPlayer* player = avengine::host().player(slot);
        return player ? player->soundOutFrom(started) : std::optional<QDateTime>(started);
    };
}

void tellOfOutput(const QString& told) {
    qCWarning(lcAudio, "%s", qUtf8Printable(told));
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(told);
    Seam<encodedecode::AlertService>::get().noticeWithoutWaiting(told);
}

}  // namespace onair
