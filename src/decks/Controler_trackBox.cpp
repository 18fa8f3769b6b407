// The track box: which deck holds the keyboard (form1.ksel) and the lock-out of the deck on
// air's keys after a focus by code, the highlight of the focused deck, presses in the track
// band, the tag tip, the track lines' presses and the pitch scale behind the knobs.
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "controls/ClickTicks.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/SkinColor.h"
#include "controls/ZuListServices.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"

namespace {

// Presses above this line (the track texts) select the track and may drag it.
constexpr int kTrackBand = 55;

bool contextualNow() {
    return QGuiApplication::mouseButtons().testFlag(Qt::RightButton) ||
           Seam<DeckKeyWindow>::get().modifiersHeld().testFlag(Qt::MetaModifier);
}

}  // namespace

void Controler::openTrackBox() {
    catchAll("Controler.Open", [this] {
        setAcceptDrops(true);
        for (QWidget* child : findChildren<QWidget*>())
            if (child->acceptDrops()) child->installEventFilter(this);
        // The box takes the keyboard by code and by Tab only, so that a press runs its own
        // handler before the focus arrives (the press decides the lock-out).
        selectionBox->setFocusPolicy(Qt::TabFocus);
        const auto bindLine = [this](ZuTextScroll* line, const char* name) {
            connect(line, &ZuTextScroll::MouseDown, this, [this, name] {
                catchAll(name, [this] { trackText_MouseDown(QCursor::pos(), contextualNow()); });
            });
        };
        bindLine(trackTitle, "Controler.trackTitle.MouseDown");
        bindLine(trackArtist, "Controler.trackArtist.MouseDown");
        bindLine(trackAlbum, "Controler.trackAlbum.MouseDown");
    });
}

void Controler::selectionBox_GotFocus(bool byTab) {
    catchAll("Controler.selectionBox.GotFocus", [&] {
        PlaylistPaneHost& panes = Seam<PlaylistPaneHost>::get();
        PaneSelection& selection = panes.selection();
        selection.currentSelectedRecord = dbRecord();
        selection.multiSelectList = nullptr;
        selection.ksel = isLeftController() ? kKselLeft : kKselRight;
        panes.refreshButtons();
        selectionBox->update();
        DeckKeyWindow& keys = Seam<DeckKeyWindow>::get();
        if (byTab || keys.keyHeld(Qt::Key_Tab) || blockKeyboardTicks == -1) {
            blockKeyboardTicks = 0;
        } else if (keys.modifiersHeld().testFlag(Qt::MetaModifier)) {
            blockKeyboardTicks = 0;
        } else {
            blockKeyboardTicks = platform::ticks() + kKeyLockTicks;
        }
    });
}

void Controler::selectionBox_LostFocus() {
    catchAll("Controler.selectionBox.LostFocus", [this] {
        Seam<PlaylistPaneHost>::get().selection().ksel = 0;
        blockKeyboardTicks = 0;
        selectionBox->update();
    });
}

void Controler::selectionBox_Paint(QPainter& g) {
    catchAll("Controler.selectionBox.Paint", [&] {
        const int ksel = Seam<PlaylistPaneHost>::get().selection().ksel;
        if (ksel != (isLeftController() ? kKselLeft : kKselRight)) return;
        // A deck named as holding the keyboard takes it, once the paint is over (a window
        // that is not active gives it to the box when it becomes active).
        if (!selectionBox->hasFocus()) {
            QMetaObject::invokeMethod(
                selectionBox, [box = selectionBox] { box->setFocus(Qt::OtherFocusReason); },
                Qt::QueuedConnection);
        }
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(SkinColor::toQColor(SkinColor::GlobalBackColor()));
        g.drawRoundedRect(QRectF(1, 0, selectionBox->width() - 2, selectionBox->height()), 10, 10);
    });
}

bool Controler::selectionBox_MouseDown(int, int y, QPoint global, bool contextual) {
    return catchAll(
        "Controler.selectionBox.MouseDown",
        [&] {
            blockKeyboardTicks = -1;
            if (y >= kTrackBand) return false;
            SelectionBoxMouseClick(global, contextual, clickticks::lastPress());
            return true;
        },
        false);
}

void Controler::keepTagTip(int y) {
    if (y >= kTrackBand || !Seam<ZuListHost>::get().enableTagTips()) {
        selectionBox->setToolTip(QString());
        return;
    }
    if (!selectionBox->toolTip().isEmpty()) return;
    const std::int64_t record = dbRecord();
    if (record < 1) return;
    const QString tag = zuDbMod::zuData().formatSongTag(record).trimmed();
    // Tags are the file's text: shown as typed, never as markup.
    if (!tag.isEmpty()) selectionBox->setToolTip(Qt::convertFromPlainText(tag));
}

void Controler::selectionBox_MouseMove(int, int y) {
    catchAll("Controler.selectionBox.MouseMove", [&] { keepTagTip(y); });
}

void Controler::selectionBox_MouseExit() { selectionBox->setToolTip(QString()); }

bool Controler::trackText_MouseDown(QPoint global, bool contextual) {
    SelectionBoxMouseClick(global, contextual, clickticks::lastPress());
    return true;
}

bool Controler::Event_MouseDown() {
    selectionBox->setFocus(Qt::MouseFocusReason);
    return true;
}

void Controler::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(catchAll("Controler.MouseDown", [this] { return Event_MouseDown(); }));
}

// Ticks every (h - 25) / 16 from y 13: a long thick one at every fourth, a short thin one
// between, and the centre line down the middle. The scale shows no value.
void Controler::pbars_Paint(QPainter& g, int w, int h) {
    g.setBrush(Qt::NoBrush);
    const QColor colour = SkinColor::toQColor(SkinColor::GlobalBorderColor());
    const double step = double(h - 25) / 16;
    for (int i = 0; i <= 16; ++i) {
        const bool major = i % 4 == 0;
        const int pen = major ? 3 : 1;
        g.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
        const double x1 = std::trunc(w / 2.0 - (major ? 10 : 8));
        const double x2 = std::trunc(w / 2.0 + (major ? 8 : -1));
        const double y = 13 - pen / 2.0 + step * i;
        g.drawLine(QPointF(x1, y), QPointF(x2, y));
    }
    g.setPen(QPen(colour, 1, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(w / 2.0, 2), QPointF(w / 2.0, h - 4));
}
