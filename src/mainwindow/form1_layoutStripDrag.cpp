// The drag of the top strip's grip: the strip's wanted height becomes its share of the
// window's height, which the layout pass turns into the strip's height, and the window is
// laid out again at once. A share rather than a height keeps the strip's part of the window
// when the window is resized later.
#include "controls/ZuDivider.h"
#include "core/CatchAll.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"

void form1::wireTopStrip() {
    ZuDivider* strip = MasterCurrentSongCanvas_;
    strip->guideLineEnd = [this] { return DeckMini_ ? DeckMini_->x() - 10 : 0; };
    connect(strip, &ZuDivider::heightWanted, this, [this](int height) {
        catchAll("form1.MasterCurrentSongCanvas.MouseDrag", [&] {
            if (!frame_ || frame_->height() <= 0) return;
            deckMiniRatio = static_cast<double>(height) / frame_->height();
            resized_draw();
            ResizeFloatingScrollbars(false);
        });
    });
}
