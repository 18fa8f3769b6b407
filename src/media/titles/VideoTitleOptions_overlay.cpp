// The overlay over the video window: made on the first showing of video with the switch on,
// faded in once, kept on the video window's frame, fed with each new track by the poll.
#include <QCheckBox>
#include <QDir>

#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "media/titles/TitleOverlayWindow.h"
#include "media/titles/VideoTitleOptions.h"
#include "media/titles/VideoTitlesHost.h"
#include "tools/WindowEffects.h"

bool VideoTitleOptions::overlayOn() const { return OverlayOn->isChecked(); }

QRect VideoTitleOptions::videoFrame() const {
    QWidget* video = host_.videoWindow();
    return QRect(video->mapToGlobal(QPoint(0, 0)), video->size());
}

void VideoTitleOptions::ShowNowPlayingOverlay() {
    QWidget* video = host_.videoWindow();
    if (!video || !video->isVisible() || !host_.videoShowing()) return;
    const QRect frame = videoFrame();
    if (!webView) {
        webView = makeView_(nullptr);
        loadPageIntoView();
    }
    if (!winOverlay) {
        makeOverlay(frame);
        return;
    }
    winOverlay->setGeometry(frame);
}

void VideoTitleOptions::makeOverlay(const QRect& frame) {
    const std::int64_t playing = host_.currentPlayingRecord();
    const QString title =
        playing == 0 ? QStringLiteral("Video Overlay") : host_.trackTexts(playing).title;
    auto* window = new TitleOverlayWindow(webView->widget(), title);
    window->setGeometry(frame);
    winOverlay = window;
    NowPlayingOverlayTimerFade.start();
    NowPlayingOverlayTimerUpdate.start();
    OverlayOn->setChecked(true);
}

void VideoTitleOptions::HideNowPlayingOverlay() {
    NowPlayingOverlayTimerFade.stop();
    NowPlayingOverlayTimerUpdate.stop();
    OverlayOn->setChecked(false);
    if (winOverlay) winOverlay->hide();
}

void VideoTitleOptions::setOverlayVisible(bool visible) {
    if (winOverlay) winOverlay->setVisible(visible);
}

void VideoTitleOptions::fadeTick() {
    if (fadeState == 0) {
        fadeAlpha = 0.0;
        fadeState = 1;
        return;
    }
    if (!host_.videoShowing() || !winOverlay) {
        // The video went away during the fade: the alpha stays where it was.
        fadeState = 0;
        NowPlayingOverlayTimerFade.stop();
        return;
    }
    winOverlay->show();
    fadeAlpha += 0.01;
    winOverlay->setWindowOpacity(fadeAlpha);
    if (fadeAlpha >= 1.0) {
        fadeState = 0;
        NowPlayingOverlayTimerFade.stop();
    }
}

void VideoTitleOptions::pollTick() {
    const std::int64_t playing = host_.currentPlayingRecord();
    if (playing == rec || host_.playLogWritePending()) return;
    // Set first: a track that fails, or is kept out of the logs, is not tried again.
    rec = playing;
    if (host_.excludedFromLogging(rec)) return;
    const VideoTitlesHost::TrackTexts texts = host_.trackTexts(rec);
    using videotitles::pageCall;
    SendCommand(pageCall(QStringLiteral("setTitle"), texts.title));
    SendCommand(pageCall(QStringLiteral("setArtist"), texts.artist));
    SendCommand(pageCall(QStringLiteral("setAlbum"), texts.album));
    SendCommand(pageCall(QStringLiteral("setYear"), texts.year));
    // The picture shown is the one written for this track: after a failed write the file
    // still holds an earlier track's, and the page then shows none.
    const QString picture = host_.nowPlayingPicture(rec);
    SendCommand(pageCall(QStringLiteral("setArtwork"), host_.coverShown() && !picture.isEmpty()
                                                           ? QStringLiteral("true")
                                                           : QString()));
    SendCommand(
        pageCall(QStringLiteral("setArtworkImg"),
                 picture.isEmpty() ? QString() : videotitles::GetImageData(QFileInfo(picture))));
    SendCommand(QStringLiteral("display();"));
    // A nudge of the frame makes the window system draw the page anew; the placement then
    // puts it back on the video.
    if (winOverlay) {
        const QRect g = winOverlay->geometry();
        winOverlay->setGeometry(g.x() - 1, g.y(), g.width() - 1, g.height());
    }
    ShowNowPlayingOverlay();
    SendCommand(QStringLiteral("display();"));
}

// Turning the box on places the overlay and shows it over showing video; the poll starts
// again for an overlay made earlier (it stopped when the box went off), without a new fade.
void VideoTitleOptions::overlayOnAction() {
    if (OverlayOn->isChecked()) {
        const bool existed = winOverlay != nullptr;
        ShowNowPlayingOverlay();
        if (host_.videoShowing() && winOverlay) {
            winOverlay->show();
            if (existed) {
                winOverlay->setWindowOpacity(1.0);
                NowPlayingOverlayTimerUpdate.start();
            }
        }
    } else {
        HideNowPlayingOverlay();
    }
    encodedecode::resWrite(
        OverlayOn->isChecked() ? QStringLiteral("True") : QStringLiteral("False"), kOverlayOn,
        QFileInfo(), true);
}

// The options stand one level above the overlay, kept on a screen at their present frame.
void VideoTitleOptions::showDialog() {
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (shown) show();
    }
    encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, true);
    encodedecode::fadeMe(this, false);
    raise();
    activateWindow();
}
