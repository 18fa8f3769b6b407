/*
 * Updates what is seen when a track starts: the video view and its menu bar, the default-segue
 * mark, and the compact deck and album art. Each function works on the window and the deck being
 * started, and passes over controls that do not exist. menuBarShown() holds the menu bar rule
 * apart from any window, on plain flags.
 */
#include "mainwindow/transitions/TrackStartDisplay.h"

#include <QGraphicsOpacityEffect>

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuPushButton.h"
#include "controls/ZualbumArt.h"
#include "decks/Controler.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playback/AVEngine.h"

namespace TrackStartDisplay {
namespace {

// The ambient video playlist plays while its start/stop switch is on.
bool ambientPlaying(const form1& window) {
    return window.AmbientPlaylist && window.AmbientPlaylist->playmode() &&
           window.AmbientPlaylist->playmode()->Value();
}

}  // namespace

bool menuBarShown(bool videoWindowVisible, bool startedHasVideo, bool ambientPlaying) {
    // A hidden video window leaves the menu bar shown; a visible one hides it as soon as the
    // started track has video or the ambient playlist plays.
    return !videoWindowVisible || (!startedHasVideo && !ambientPlaying);
}

void video(form1& window, Controler& started) {
    // Tested before host() is called; without an engine there is no view to change.
    if (!avengine::exists()) return;
    AVEngine& engine = avengine::host();
    const std::int64_t channel = started.Channel;
    const bool hasVideo = engine.playerHasVideo(channel);
    const bool ambient = ambientPlaying(window);
    // A live stream without video leaves the view as it is, while any other track gets its player
    // view, unless the ambient video is on and set to keep the screen.
    if (!engine.liveStream(channel) || hasVideo) {
        const bool ambientKeeps =
            formvideomenu::checked(QStringLiteral("VideoOnlyShowAmbient")) && ambient;
        if (!ambientKeeps) engine.showPlayerView(channel);
    }
    if (engine.isFullScreen() && formvideomenu::checked(QStringLiteral("VideoFullScreen")) &&
        formvideomenu::checked(QStringLiteral("VideoHideMenubarWhenFull")))
        engine.showMenuBar(menuBarShown(engine.isVisible(), hasVideo, ambient));
}

void defaultSegue(form1& window, Controler& started) {
    if (Canvas* defseg = window.defseg()) defseg->setVisible(started.isAutoTrimActive());
}

void display(form1& window, Controler& started) {
    // No second reads 9999: the compact deck's next time update redraws.
    if (cControllerMini* mini = window.DeckMini()) mini->timerRemainDelay = 9999;
    const bool mixerShown = window.mixerButt() && window.mixerButt()->value();
    // The right deck is the current one while it is not the deck being started.
    const bool rightOnAir = window.ControllerRight && window.ControllerRight != &started;
    // AlbumArtNext is used just when the mixer shows and the right deck is not the one starting;
    // otherwise the main artwork is.
    ZualbumArt* art = mixerShown && rightOnAir ? window.AlbumArtNext() : window.AlbumArt();
    if (!art) return;
    art->status = ZualbumArt::Playing;
    art->update();
    // The widget may have no effect or one of another kind; the cast then gives null and the
    // opacity is left alone.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(art->graphicsEffect());
        effect && art->isVisible())
        effect->setOpacity(1);
}

}  // namespace TrackStartDisplay
