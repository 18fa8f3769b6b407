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

void tellOfOutput(const QString& told) {
    qCWarning(lcAudio, "%s", qUtf8Printable(told));
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(told);
    Seam<encodedecode::AlertService>::get().noticeWithoutWaiting(told);
}

}  // namespace onair
