#include "mainwindow/onair/DeckOutput.h"

#include "decks/Controler.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace onair {

bool deckOutputLost(const Controler* deck) {
    if (!deck || !avengine::exists()) return false;
    MyPlayer* player = avengine::host().player(deck->Channel);
    return player && player->outputLost();
}

}  // namespace onair
