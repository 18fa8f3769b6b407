#include "preferences/outputs/OutputRerouting.h"

#include "playback/MyPlayer.h"

namespace outputrouting {

namespace {

const QString kPlay = QStringLiteral("outPlay");
const QString kCue = QStringLiteral("outCue");

void tell(OutputRoutingHost& host, std::int64_t index, const QString& role) {
    if (index < 1) return;
    if (MyPlayer* p = host.player(index)) p->SetOutput(role, 0);
}

// Discrete output: each deck has an output of its own; the scripted player is not moved.
void discreteDecks(OutputRoutingHost& host) {
    const std::int64_t left = host.leftDeckChannel();
    const std::int64_t right = host.rightDeckChannel();
    if (!host.isScriptedPlayer(left)) tell(host, left, kPlay);
    if (!host.isScriptedPlayer(right)) tell(host, right, kCue);
}

// The playlist output: players 1 to 4, except the one being pre-listened. The scripted
// players all forward to one shared player: it is told once, and not while a deck is
// pre-listened (it would take the pre-listened deck with it).
void playlistPlayers(OutputRoutingHost& host) {
    const std::int64_t previewed = host.previewedDeckChannel();
    bool scriptedTold = false;
    for (std::int64_t i = 1; i <= 4; ++i) {
        if (host.isScriptedPlayer(i)) {
            if (previewed < 0 && !scriptedTold) tell(host, i, kPlay);
            scriptedTold = true;
            continue;
        }
        if (i != previewed) tell(host, i, kPlay);
    }
}

// The preview output: the preview player, and the deck being pre-listened. With a scripted
// right deck the preview player is left alone.
void previewPlayers(OutputRoutingHost& host) {
    if (!host.isScriptedPlayer(host.rightDeckChannel())) tell(host, kPreviewPlayer, kCue);
    if (const std::int64_t previewed = host.previewedDeckChannel(); previewed >= 1)
        tell(host, previewed, kCue);
}

}  // namespace

void reroute(OutputRoutingHost::Output changed, OutputRoutingHost& host) {
    if (host.discreteOutput()) {
        discreteDecks(host);
        return;
    }
    if (changed == OutputRoutingHost::Output::Playlist)
        playlistPlayers(host);
    else
        previewPlayers(host);
    host.headphonesFollowOutputs();
}

}  // namespace outputrouting
