// The hover tip of the track list: the track's details (or a row's rule warning) in a bubble
// over the list, with the track's artwork when the operator wants it. The artwork comes from
// the lists' worker after the tip has shown; a delivery for a record the tip has left is
// dropped.
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "controls/ZuListArtwork.h"
#include "core/CatchAll.h"
#include "platform/Seam.h"

void ZuList::DrawTips(QPainter* g, int x, int slot, Index record) {
    catchAll("ZuList.DrawTips", [&] {
        if (slot >= 1) {
            tipSlot_ = slot;
            tipX_ = x;
            tipText_.clear();
            tipArt_ = QImage();
            tipRecord_ = 0;  // a warning tip never shows artwork
            if (isPlaylist && slot <= 4 && x < 20) {
                for (int i = 1; i <= 4; ++i) {
                    if (RuleWarnings[i][1].toLongLong() == record && record != 0) {
                        tipText_ = RuleWarnings[i][0];
                        break;
                    }
                }
            }
            if (tipText_.isEmpty() && record >= 1) {
                tipText_ = library->formatSongTag(record);
                tipRecord_ = record;
            }
            return;
        }
        if (g == nullptr || tipText_.isEmpty()) return;
        // A bubble under the hovered row, plain text, the artwork at its left when there is
        // room for it.
        const int side = tipArtSide();
        const bool art = !tipArt_.isNull() && 2 * (side + 24) < width() - 60;
        const int inset = art ? side + 24 : 12;
        const QFontMetrics metrics(g->font());
        const QRect textBox = metrics.boundingRect(
            QRect(0, 0, std::max(width() - 40 - inset, 40), 1000), Qt::TextWordWrap, tipText_);
        const int height = std::max(textBox.height() + 16, art ? side + 24 : 0);
        const int top = std::min(tipSlot_ * pitch() + 4, std::max(this->height() - height - 8, 0));
        const QRect bubble(10, top, textBox.width() + inset + 12, height);
        QPainterPath path;
        path.addRoundedRect(bubble, 17.5, 17.5);
        g->fillPath(path, SkinColor::toQColor(SkinColor::GlobalBackColor()));
        if (art) g->drawImage(QRect(bubble.left() + 12, bubble.top() + 12, side, side), tipArt_);
        g->setPen(SkinColor::toQColor(SkinColor::GlobalForeColor()));
        g->drawText(bubble.adjusted(inset, 8, -12, -8), Qt::TextWordWrap, tipText_);
    });
}

int ZuList::tipArtSide() const { return std::min(static_cast<int>(height() / 500.0 * 120), 120); }

void ZuList::tipsTimerAction() {
    catchAll("ZuList.DrawTipsTimer", [&] {
        if (tipText_.isEmpty()) return;
        drawTipsNow = true;
        update();
        if (tipRecord_ > 0 && tipArt_.isNull() && Seam<ZuListHost>::get().showAlbumArt()) {
            const QString path = library->filepath(tipRecord_);
            if (!path.isEmpty()) ZuListArtwork::ask(*this, tipRecord_, path, tipArtSide());
        }
    });
}

void ZuList::tipArtworkArrived(Index record, const QImage& art) {
    // The pointer may have moved on, or the rows changed under the tip, since it was asked.
    const Index row = slotRow(tipSlot_);
    const bool stillShown =
        record == tipRecord_ && row >= 1 && row <= listCount && recordAt(row) == record;
    if (!stillShown || art.isNull()) return;
    tipArt_ = art;
    if (drawTipsNow) update();
}
