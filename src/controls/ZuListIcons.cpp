#include "controls/ZuListIcons.h"

#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <tuple>

namespace ZuListIcons {

const QImage& warning() {
    static const QImage picture = [] {
        QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(255, 255, 255));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(238, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(14, 2), QPointF(27, 26), QPointF(1, 26)}));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(12.5, 9, 3, 10));
        p.drawEllipse(QPointF(14, 22.5), 1.8, 1.8);
        return image;
    }();
    return picture;
}

QImage video(const QColor& colour) {
    QImage image(26, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    p.drawRoundedRect(QRectF(1, 3, 17, 16), 3, 3);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(19, 11), QPointF(25, 5), QPointF(25, 17)}));
    return image;
}

QImage drmWarning(const QColor& text, const QColor& back, int kind) {
    static QMap<std::tuple<QRgb, QRgb, int>, QImage> cache;
    const auto key = std::make_tuple(text.rgba(), back.rgba(), kind);
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    const int width = kind == 2 ? 40 : 37;
    QImage image(width, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, width - 1, 21), 6, 6);
    p.fillPath(path, back);
    p.setPen(text);
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter,
               kind == 2 ? QStringLiteral("drm") : QStringLiteral("sub"));
    p.end();
    if (cache.size() > 16) cache.clear();
    cache.insert(key, image);
    return image;
}

}  // namespace ZuListIcons
