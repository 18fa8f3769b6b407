// The drag of the top strip's lower edge: the strip's new height becomes the share of the
// window's height that the layout pass gives it, and the window is laid out again at once.
#include <QMouseEvent>
#include <algorithm>

#include "controls/ZuDivider.h"
#include "core/CatchAll.h"
#include "mainwindow/form1.h"

namespace {

constexpr int kGrabBand = 15;  // the band above the lower edge that starts a drag
constexpr int kLowestStrip = 35;

}  // namespace

bool form1::topStripEvent(QEvent& event) {
    const QEvent::Type type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    return catchAll("form1.MasterCurrentSongCanvas.MouseDrag", [&] {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        const int globalY = static_cast<int>(mouse.globalPosition().y());
        if (type == QEvent::MouseButtonPress) {
            if (mouse.position().y() <= MasterCurrentSongCanvas_->height() - kGrabBand)
                return false;
            stripDrag_ = {true, MasterCurrentSongCanvas_->height(), globalY};
            return true;
        }
        if (!stripDrag_.active) return false;
        if (type == QEvent::MouseButtonRelease) {
            stripDrag_.active = false;
            return true;
        }
        const int height =
            std::max(stripDrag_.startHeight + globalY - stripDrag_.startY, kLowestStrip);
        deckMiniRatio = static_cast<double>(height) / frame_->height();
        resized_draw();
        ResizeFloatingScrollbars(false);
        return true;
    });
}
