#include "controls/ZuListIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <stdexcept>

#include "core/CatchAll.h"

namespace ZuListIcons {

namespace {

const QImage& nullPicture() {
    static const QImage none;
    return none;
}

QImage buildWarning() {
    QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath sign;
    sign.addPolygon(QPolygonF({QPointF(14, 2), QPointF(27, 26), QPointF(1, 26), QPointF(14, 2)}));
    QPainterPath mark;
    mark.addRect(QRectF(12.5, 9, 3, 10));
    mark.addEllipse(QPointF(14, 22.5), 1.8, 1.8);
    // The sign's shape in red on white, its exclamation mark left white.
    p.fillPath(sign.subtracted(mark), QColor(0xEE, 0, 0));
    return image;
}

QImage buildVideo(const QColor& colour) {
    QImage image(26, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 3));
    p.drawRoundedRect(QRectF(1.5, 1.5, 23, 15), 2.5, 2.5);  // the screen, inside 26 x 18
    p.fillRect(QRect(10, 18, 6, 4), colour);                // the stand
    p.setPen(QPen(colour, 2));
    p.drawLine(QPointF(7, 21), QPointF(17, 21));  // the foot
    return image;
}

QImage buildBadge(const QColor& text, const QColor& back, int kind) {
    const bool protectedFile = kind == 2;
    const QString caption = protectedFile ? QStringLiteral("drm") : QStringLiteral("\u266Bm");
    const int width = protectedFile ? 40 : 37;
    const int left = protectedFile ? 2 : 4;
    QImage image(width, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, 22), 3, 3);
    p.fillPath(path, back);
    // The largest bold size whose line and width fit inside the badge.
    QFont font = p.font();
    font.setBold(true);
    int size = 30;
    for (; size > 6; --size) {
        font.setPixelSize(size);
        const QFontMetricsF m(font, &image);
        if (m.height() < 22 && m.horizontalAdvance(caption) < width) break;
    }
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(text);
    p.drawText(QPointF(left, 18), caption);
    return image;
}

}  // namespace

const QImage& warning() {
    static QImage picture;
    if (picture.isNull()) {
        picture = catchAll(
            "ZuList.iconWarning", [] { return buildWarning(); }, QImage());
    }
    return picture;
}

const QImage& video(const QColor& colour) {
    static QImage picture;
    static QColor built;
    if (picture.isNull() || built != colour) {
        picture = catchAll(
            "ZuList.iconVideo", [&] { return buildVideo(colour); }, QImage());
        built = colour;
    }
    return picture;
}

const QImage& drmWarning(const QColor& text, const QColor& back, int kind) {
    struct Entry {
        QImage icon;
        QColor text, back;
    };
    static std::array<Entry, 3> entries;
    const QImage* picture = catchAll(
        "ZuList.iconDRMWarning",
        [&]() -> const QImage* {
            if (kind < 0 || kind > 2) throw std::out_of_range("no badge of this kind");
            Entry& entry = entries[static_cast<size_t>(kind)];
            if (entry.icon.isNull() || entry.text != text || entry.back != back) {
                entry = {buildBadge(text, back, kind), text, back};
            }
            return &entry.icon;
        },
        &nullPicture());
    return *picture;
}

}  // namespace ZuListIcons
