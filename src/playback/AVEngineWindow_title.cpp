// The video window's title (what it shows) and the full-screen exit warning.
#include <algorithm>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "playback/AVEngineWindow.h"
#include "playback/MyPlayer.h"
#include "playback/VideoExitWarning.h"
#include "playback/VideoWindowServices.h"

namespace {

// Leading and trailing spaces, tabs and line breaks removed; inner ones kept.
QString trimBlanks(const QString& text) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype from = 0, to = text.size();
    while (from < to && blank(text.at(from))) ++from;
    while (to > from && blank(text.at(to - 1))) --to;
    return text.mid(from, to - from);
}

}  // namespace

VideoExitWarning* AVEngineWindow::exitWarning() const { return warning_.data(); }

void AVEngineWindow::updateTitle() {
    catchAll("AVEngine.updateTitle", [&] {
        if (lastPlayerVisible < 0) {
            setWindowTitle(TR::TRVideo());
            return;
        }
        MyPlayer* p = player(lastPlayerVisible);
        if (p == nullptr) throw NilObjectException(QStringLiteral("player"));
        const QString title =
            trimBlanks(Seam<encodedecode::LibraryService>::get().title(p->dbRecord(), 0));
        setWindowTitle(TR::TRVideo() + QStringLiteral(": ") + title);
        if (isOutOfProcessPlayer(p)) outOfProcessSetTrackTitle(p, windowTitle());
    });
}

void AVEngineWindow::videoFullExitWarning() {
    catchAll("AVEngine.videoFullExitWarning", [&] {
        VideoWindowServices& services = Seam<VideoWindowServices>::get();
        if (!showing) return;
        if (!services.menuItemChecked(QStringLiteral("VideoFullScreen")) &&
            !services.menuItemChecked(QStringLiteral("VideoFullScreenStretch")) &&
            !services.menuItemChecked(QStringLiteral("VideoFullScreenZoomCrop")))
            return;
        // The new warning takes the place of the previous one, which goes at once.
        delete warning_.data();
        warning_ = new VideoExitWarning(this);
        if (viewerWidth < 1 && viewerHeight < 1) return;
        warning_->present(viewerInWindow());
        activateWindow();
        setFocus();
    });
}

// The viewer bounds are in screen points; the overlay lies in this window.
QRect AVEngineWindow::viewerInWindow() const {
    const auto clampInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -1000000, 1000000));
    };
    return {clampInt(viewerLeft) - geometry().x(), clampInt(viewerTop) - geometry().y(),
            clampInt(viewerWidth), clampInt(viewerHeight)};
}

// The window manager gives a window its full-screen bounds after the switch that asked for
// them (and after the warning): a warning still showing follows the viewer's new bounds.
void AVEngineWindow::keepExitWarningOverTheViewer() {
    if (warning_ && warning_->isVisible() && viewerWidth >= 1 && viewerHeight >= 1)
        warning_->place(viewerInWindow());
}
