/*
 * Passes the player host's questions and requests on to the window's fields, mixer, decks and
 * Video menu, or to the free functions in avengineservices and network. It keeps no copies, so an
 * answer is as current as the moment of the call. The mixer window and the decks are tested first,
 * so a request made without them is dropped.
 */
#include "mainwindow/preferences/FormEngineServices.h"

#include "controls/ZuWaveform.h"
#include "decks/Controler.h"
#include "editor/edit1.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "network/FeedResolver.h"
#include "network/StreamURLs.h"

bool FormEngineServices::MP3PatchEnabled() { return w_.MP3PatchEnabled; }

void FormEngineServices::mixerPanClick(bool fire) {
    if (w_.mixerWin) w_.mixerWin->pan_click(fire);
}

void FormEngineServices::reapplyTrebleKnobs() {
    if (w_.mixerWin) w_.mixerWin->reapplyTrebleKnobs();
}

void FormEngineServices::redrawDeckWaves() {
    // Either role may be empty, and so may either waveform of a deck. The update() calls only
    // queue a repaint, so repeated requests before the next paint are merged.
    for (Controler* deck : {w_.DeckCurrent, w_.DeckNext}) {
        if (!deck) continue;
        if (deck->CurPos) deck->CurPos->update();
        if (deck->loopWave) deck->loopWave->update();
    }
}

bool FormEngineServices::videoAlwaysOnChecked() {
    // The text must match the menu item's own name; renaming the item means changing it here too.
    return formvideomenu::checked(QStringLiteral("VideoAlwaysOn"));
}

bool FormEngineServices::hideMenubarWhenFullChecked() {
    return formvideomenu::checked(QStringLiteral("VideoHideMenubarWhenFull"));
}

bool FormEngineServices::playlistStarted() { return w_.playlistStarted; }

void FormEngineServices::checkVideoModeMenu(std::int64_t vidshow) {
    formvideomenu::checkWindowMode(vidshow);
}

// The namespace is needed: the bare name would find this method again and recurse without end. The
// same goes for the other forwards below.
void FormEngineServices::debugLog(const QString& text) { avengineservices::debugLog(text); }

bool FormEngineServices::isStreamingURL(const QString& text) {
    return network::isStreamingURL(text);
}

QString FormEngineServices::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) {
    return network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(url);
}

double FormEngineServices::lengthNativeSeconds(const QFileInfo& file, std::int64_t record) {
    return avengineservices::lengthNativeSeconds(file, record);
}

bool FormEngineServices::isVideo(std::int64_t record) { return avengineservices::isVideo(record); }

int FormEngineServices::FLACSampleRate(const QFileInfo& file) {
    return avengineservices::FLACSampleRate(file);
}

// The editor's own player; the editor is made (hidden) when it does not exist yet.
MyPlayer* FormEngineServices::editorPlayer() {
    return FormEditor::attach(w_).editor().moviePlayer();
}
