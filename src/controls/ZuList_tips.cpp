// The hover tip of the track list: the track's details (or a row's rule warning) in a bubble
// over the list, with the track's artwork when the operator wants it. A tip shows 666 ms
// after the pointer rests on a row, with artwork from the file's tags at once, else once the
// thumbnail made aside arrives, or without artwork after 3 seconds of waiting for it; it goes
// 12 s later, or 100 ms after the pointer moves again. It stands along the top or the bottom edge,
// clear of the hovered row, or beside the row when the pointer is over the rule-warning signs.
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>

#include "controls/InterfaceFont.h"
#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "core/CatchAll.h"
#include "library/tags/AlbumArt.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

void ZuList::DrawTips(QPainter* g, int x, int slot, Index record) {
    catchAll("ZuList.DrawTips", [&] {
        if (slot >= 1) {
            tipSlot_ = slot;
            if (isPlaylist && slot <= 4 && x < 20) {
                for (int i = 1; i <= 4; ++i) {
                    if (RuleWarnings[i][1].toLongLong() != record) continue;
                    // A warning tip never shows artwork.
                    tipText_ = RuleWarnings[i][0];
                    tipArt_ = QImage();
                    tipArtRecord_ = tipRecord_ = record;
                    tipX_ = x;
                    return;
                }
            }
            // A break or marker row keeps the text but stores its record, so nothing shows.
            if (record > 0) {
                tipText_ = library->formatSongTag(record);
                tipArt_ = QImage();
                tipArtRecord_ = -1;
            }
            tipRecord_ = record;
            tipX_ = x;
            return;
        }
        if (g == nullptr || tipText_.isEmpty() || tipSlot_ < 1 || tipRecord_ < 0) return;
        if (tipArtRoom() && tipRecord_ != tipArtRecord_) {
            tipArtRecord_ = tipRecord_;
            if (tipRecord_ > 0) tipArt_ = myDrawTipsArtwork;
        }
        const QFont font = interfacefont::font(QStringLiteral("SmallSystem"), 0, true);
        g->save();
        g->setFont(font);
        const ZuListTipPanel panel = tipPanel(QFontMetrics(font, g->device()));
        const QRect& box = panel.box;
        QPainterPath fill;
        fill.addRoundedRect(QRectF(box.x() - 2, box.y() - panel.above - 1, box.width() + 4,
                                   box.height() + panel.beyond + 3),
                            17.5, 17.5);
        g->fillPath(fill, SkinColor::toQColor(backColorLow));
        g->setPen(QPen(SkinColor::toQColor(fontcolor), 2));
        g->setBrush(Qt::NoBrush);
        g->drawRoundedRect(
            QRectF(box.x(), box.y() - panel.above, box.width(), box.height() + panel.beyond), 17.5,
            17.5);
        if (panel.art && !tipArt_.isNull()) {
            g->drawImage(QRect(box.x() + 12, box.y() + 12, panel.side, panel.side), tipArt_);
        }
        g->setPen(SkinColor::toQColor(fontcolor));
        const int ascent = QFontMetrics(font, g->device()).ascent();
        g->drawText(QRect(box.x() + panel.inset, box.y() + 20 - ascent, panel.wrap, box.height()),
                    Qt::TextWordWrap, tipText_);
        g->restore();
    });
}

ZuListTipPanel ZuList::tipPanel(const QFontMetrics& metrics) const {
    const int W = width(), H = height();
    ZuListTipPanel panel;
    panel.side = tipArtSide();
    panel.art = tipArtRoom() && tipRecord_ >= 1 && !tipArt_.isNull();
    panel.inset = panel.art ? panel.side + 24 : 15;
    panel.wrap = std::max(W - (panel.inset + 75), 1);
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, panel.wrap, 100000), Qt::TextWordWrap, tipText_).height();
    int widest = 0;
    for (const QString& line : tipText_.split(QRegularExpression(QStringLiteral("\\r\\n?|\\n"))))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    int width = W - 60, left = 30;
    if (widest < panel.wrap) {
        width = widest + panel.inset + 15;
        left = tipX_ - width / 2;
        if (left + width > W - 30) left = W - width - 30;
        left = std::max(left, 30);
    }
    int h = textHeight + 20;
    if (panel.art) h = std::max(h, panel.side + 24);
    int top = 0;
    if (tipX_ > 15) {
        // Away from the left margin: along the top or bottom edge, clear of the hovered row.
        if (H - h < pitch() * tipSlot_) {
            top = -1;
            panel.above = 30;
        } else {
            top = H - h;
        }
        panel.beyond = 30;
        left = W / 2 - width / 2;
    } else {
        // Over the rule-warning signs: beside the hovered row.
        top = pitch() * (tipSlot_ + 3 - mode);
        if (H < top + h + 20) top = std::max(pitch() * (tipSlot_ + mode - 4) - h - rowSpace, 3);
    }
    panel.box = QRect(left, top, width, h);
    return panel;
}

int ZuList::tipArtSide() const { return std::min(static_cast<int>(height() / 500.0 * 120), 120); }

bool ZuList::tipArtRoom() const { return 2 * (tipArtSide() + 24) < width() - 60; }

void ZuList::tipsTimerAction() {
    catchAll("ZuList.DrawTipsTimer", [&] {
        myDrawTipsTimer.stop();
        if (drawTipsNow) {
            // A shown tip goes at this firing: 12 s after it showed, or at a pointer move.
            drawTipsNow = false;
            update();
            return;
        }
        if (tipProgress_ == 0) {
            tipProgress_ = 1;
            myDrawTipsTimer.setSingleShot(false);
            myDrawTipsTimer.start(kTipArtPollMs);
            tipTicks_ = platform::ticks();
            const bool wanted = Seam<ZuListHost>::get().showAlbumArt();
            if (tipTimerRecord_ > 0 && wanted) {
                tipFile_ = library->songFile(tipTimerRecord_);
                // Nothing yet when the artwork has to come from a thumbnail made aside.
                myDrawTipsArtwork = ReadTagsMod::albumArtAsPicture(tipFile_);
            } else {
                myDrawTipsArtwork = QImage();
            }
            if (!wanted || !myDrawTipsArtwork.isNull()) showTip();
        } else if (tipProgress_ == 1) {
            myDrawTipsTimer.setSingleShot(false);
            myDrawTipsTimer.start(kTipArtPollMs);
            if (QImage arrived = ReadTagsMod::albumArtAsPictureArrivedFromShell(tipFile_);
                !arrived.isNull()) {
                myDrawTipsArtwork = arrived;
                showTip();
            } else if (platform::ticks() > tipTicks_ + kTipArtWaitTicks) {
                showTip();  // without artwork
            }
        }
    });
}

void ZuList::showTip() {
    tipProgress_ = 0;
    drawTipsNow = true;
    update();
    myDrawTipsTimer.setSingleShot(true);
    myDrawTipsTimer.start(kTipShownMs);
}
