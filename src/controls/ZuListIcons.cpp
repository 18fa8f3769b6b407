#include "controls/ZuListIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <array>
#include <stdexcept>

#include "controls/ZuButtonDrawing.h"
#include "controls/ZuIcons.h"
#include "core/CatchAll.h"

namespace ZuListIcons {

namespace {

const QImage& nullPicture() {
    static const QImage none;
    return none;
}

QImage buildVideo(const QColor& colour) {
    QImage image(26, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 3));
    p.drawRoundedRect(QRectF(1.5, 1.5, 23, 15), 2.5, 2.5);  // the screen, inside 26 x 18
    p.fillRect(QRect(10, 18, 6, 4), colour);                // the stand
    // The foot, 2 high on rows 20 and 21: a pen hangs below its line as the screen's outline
    // lies inside its rectangle.
    p.setPen(QPen(colour, 2));
    p.drawLine(QPointF(7, 21), QPointF(17, 21));
    return image;
}

QImage buildBadge(const QColor& fill, const QColor& text, int kind) {
    const bool protectedFile = kind == 2;
    // U+F8FF, which the Mac's system font draws as its maker's logo; another font shows
    // whatever it has for that code.
    const QString caption = protectedFile ? QStringLiteral("drm") : QStringLiteral("\uF8FFm");
    const int width = protectedFile ? 40 : 37;
    const int left = protectedFile ? 2 : 4;
    QImage image(width, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, 22), 3, 3);
    p.fillPath(path, fill);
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
    if (!picture.isNull()) return picture;
    const QImage* built = catchAll(
        "ZuList.iconWarning",
        [&]() -> const QImage* {
            // The white square is kept even when the sign cannot be drawn on it.
            picture = QImage(28, 28, QImage::Format_ARGB32_Premultiplied);
            picture.fill(QColor(255, 255, 255));
            const QByteArray icon = ZuIcons::iconData(QStringLiteral("iWarning"));
            if (!QSvgRenderer(icon).isValid())
                throw std::runtime_error("the warning icon cannot be read");
            // The icon as a shape, fitted and centred, letting the red through.
            QImage red(28, 28, QImage::Format_ARGB32_Premultiplied);
            red.fill(Qt::transparent);
            {
                QPainter shape(&red);
                shape.setRenderHint(QPainter::Antialiasing);
                ZuButtonMod::DrawPDF(shape, icon, QString());
                shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
                shape.fillRect(red.rect(), QColor(0xEE, 0, 0));
            }
            QPainter(&picture).drawImage(0, 0, red);
            return &picture;
        },
        &nullPicture());
    return *built;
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

const QImage& drmWarning(const QColor& fill, const QColor& text, int kind) {
    struct Entry {
        QImage icon;
        QColor fill, text;
    };
    static std::array<Entry, 3> entries;
    const QImage* picture = catchAll(
        "ZuList.iconDRMWarning",
        [&]() -> const QImage* {
            if (kind < 0 || kind > 2) throw std::out_of_range("no badge of this kind");
            Entry& entry = entries[static_cast<size_t>(kind)];
            if (entry.icon.isNull() || entry.fill != fill || entry.text != text) {
                entry = {buildBadge(fill, text, kind), fill, text};
            }
            return &entry.icon;
        },
        &nullPicture());
    return *picture;
}

}  // namespace ZuListIcons
