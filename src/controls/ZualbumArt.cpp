/*
 * Shows a track's artwork as a circle on a coloured disc, with a progress ring while the track
 * plays. Update chooses the picture from its argument, the art shared by all views or the song's
 * file; when none is found, a timer asks for a thumbnail and passes it back through Update.
 * paintEvent draws two prepared layers, which rebuild makes again only when needsRebuild says so.
 * Update has to set the record before painting can show anything.
 */
#include "controls/ZualbumArt.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "controls/AnimationKit.h"
#include "controls/SkinColor.h"
#include "controls/ZuProgressRing.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/tags/AlbumArt.h"
#include "library/zuDb.h"
#include "library/zuDbData.h"
#include "library/zuDbMod.h"

namespace {

// The one artwork shared by the views: the last loaded, with its record and file.
struct SharedArt {
    QImage pic;
    // Zero stands for no record; chooseArtwork looks here only for records above 0.
    std::int64_t record = 0;
    QString file;
};
SharedArt& shared() {
    static SharedArt art;
    return art;
}

QImage blank() {
    QImage picture(250, 250, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// At one try every 100 ms, the poll gives up after about 50 tries.
constexpr qint64 kPollMs = 5000;

// A soft, strongly coloured wash: the artwork at 40 x 40, saturated, blurred by averaging.
QImage wash(const QImage& art) {
    QImage small = art.scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            QColor c = small.pixelColor(x, y);
            // A grey has hue -1, raised to 0 here, and its saturation of 0 becomes 0.2, so a grey
            // cover gets a faint red wash. Any saturation from 0.4 up becomes full.
            c.setHsvF(std::max(c.hsvHueF(), 0.0f), std::min(1.0f, c.hsvSaturationF() * 2 + 0.2f),
                      c.valueF());
            small.setPixelColor(x, y, c);
        }
    // The averages go to a second image, so that each one reads only unblurred pixels.
    QImage blurred(40, 40, QImage::Format_ARGB32);
    constexpr int radius = 4;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    // Positions outside the picture repeat its edge pixels, so each average has
                    // the full 9 x 9 = 81 samples, at the corners too.
                    const int sx = std::clamp(x + dx, 0, 39), sy = std::clamp(y + dy, 0, 39);
                    const QRgb p = small.pixel(sx, sy);
                    r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
                }
            blurred.setPixel(x, y, qRgb(r / n, g / n, b / n));
        }
    return blurred;
}

}  // namespace

ZualbumArt::ZualbumArt(QWidget* parent) : QWidget(parent), pic_(blank()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The lookups set here are each tested before they are called. An empty songFile, artOf or
    // thumbnailOf counts as nothing found, an empty showArtwork as shown, and an empty mixerShown
    // as not shown.
    songFile = [](std::int64_t rec) {
        return zuDbMod::zuData().getSongFile(rec, 0, false).filePath();
    };
    artOf = [](const QString& file) { return ReadTagsMod::albumArtAsPicture(file); };
    thumbnailOf = [](const QString& file) {
        return ReadTagsMod::albumArtAsPictureArrivedFromShell(file);
    };
    showArtwork = [] {
        // The preference stores 1 when the artwork is hidden.
        return encodedecode::resRead(SettingsIds::ShowAlbumArt).trimmed() != QLatin1String("1");
    };
    // With this default, slideIn does not animate.
    mixerShown = [] { return false; };
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this,
            [this] { catchAll("ZuAlbumArtTimer.Action", [this] { pollThumbnail(); }); });
}

// Forgets the shared picture, so the next choice for a record without a given picture reads the
// song's file again.
void ZualbumArt::resetSharedCache() { shared() = SharedArt(); }

void ZualbumArt::Update(const QImage& picture, std::int64_t newRecord) {
    catchAll("ZualbumArt.Update", [&] {
        // paintEvent draws nothing while this is set, so a half-changed state does not reach the
        // screen.
        updating = true;
        // The view paints again whatever ends this update.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{updating};
        // A newRecord of -1 keeps the current record.
        if (newRecord != -1) record = newRecord;
        percent = 0;
        // Without a picture, a record already on display needs no work beyond the percent reset. A
        // given picture always goes on, which lets a late thumbnail in for the same record.
        if (picture.isNull() && recordDisplayed == record) return;
        recordDisplayed = record;
        if (myLeft != 0) {
            // The view waits just outside the window, on the right for the next track and on the
            // left otherwise, and slideIn brings it in from there. A myLeft of 0 leaves it in
            // place.
            const int windowWidth = window() ? window()->width() : 0;
            move(nextTrackView ? windowWidth : -myWidth, y());
        }
        QString file;
        chooseArtwork(picture, newRecord, file);
        // New art can come for the record last painted, so the layers are marked stale whatever
        // the record is.
        lastPaintRec_ = -1;
        if (!pic_.isNull()) {
            picAvailable = !looksLikeQuickLookMissingArtwork(pic_);
        } else {
            picAvailable = false;
            // With no record displayed paintEvent draws nothing, and a later Update for the same
            // record tries again instead of returning early.
            recordDisplayed = -1;
            pic_ = blank();
            if (!file.isEmpty()) startThumbnailPoll(file);
        }
        update();
        slideIn();
    });
}

void ZualbumArt::chooseArtwork(const QImage& picture, std::int64_t newRecord, QString& file) {
    SharedArt& cache = shared();
    if (!picture.isNull()) {
        pic_ = picture;
        // Stored under newRecord, so other views on that record find a polled thumbnail as well.
        // If newRecord is -1 the entry matches no lookup.
        cache = {picture, newRecord, QString()};
    } else if (record > 0 && record == cache.record) {
        pic_ = cache.pic;
        recordDisplayed = cache.record;
        file = cache.file;
    } else if (record > 0) {
        file = songFile ? songFile(record) : QString();
        pic_ = file.isEmpty() || !artOf ? QImage() : artOf(file);
        // A failed read is stored too, as a null picture with its file: another view on this
        // record then skips the tags and goes straight to polling that file.
        cache = {pic_, record, file};
    } else {
        pic_ = QImage();
        cache = SharedArt();
    }
}

// One poll runs at a time; a new start replaces the file, record and start time of the one before.
void ZualbumArt::startThumbnailPoll(const QString& file) {
    pollFile_ = file;
    pollRecord_ = record;
    pollStart_ = QDateTime::currentMSecsSinceEpoch();
    poll_.start();
}

void ZualbumArt::pollThumbnail() {
    if (encodedecode::quitnow() || QDateTime::currentMSecsSinceEpoch() - pollStart_ > kPollMs) {
        poll_.stop();
        return;
    }
    // A thumbnail for a record the view has left is not shown: it would put the wrong art
    // on the air display and in the cover output.
    if (pollRecord_ != record) {
        poll_.stop();
        return;
    }
    const QImage thumbnail = thumbnailOf ? thumbnailOf(pollFile_) : QImage();
    // Nothing yet: the timer keeps running and the next tick tries again.
    if (thumbnail.isNull()) return;
    // Stopped before Update, which may start a poll of its own.
    poll_.stop();
    Update(thumbnail, pollRecord_);
}

void ZualbumArt::slideIn() {
    const int windowWidth = window() ? window()->width() : 0;
    if (!isVisible() || recordDisplayed <= 0 || !mixerShown || !mixerShown() || myLeft == 0 ||
        myLeft >= windowWidth)
        return;
    const QEasingCurve curve = AnimationKit::bezier(0.645, 0.045, 0.355, 1.0);
    AnimationKit::Animate(this, QRect(myLeft, myTop, myWidth, myHeight), 0.4, &curve);
}

// A picture more than 5000 pixels high gives way to a transparent one, so rebuild does not have to
// scale it.
QImage ZualbumArt::drawableArtwork(const QImage& picture) {
    if (picture.height() <= 5000) return picture;
    QImage blank(250, 250, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

// Cuts the centre square out of the picture. One of 3000 x 2000 is reduced to 1500 x 1000, cut to
// 1000 x 1000 starting at x 250, and scaled to 700 x 700; a small one is not enlarged.
QImage ZualbumArt::squareArtwork(const QImage& picture) {
    QImage art = picture;
    // Very large artwork is reduced first, keeping its proportions, then cut.
    if (art.height() > 1500 || art.width() > 1500)
        art = art.scaled(1500, 1500, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int w = art.width(), h = art.height();
    if (w > h) art = art.copy((w - h) / 2, 0, h, h);
    if (h > w) art = art.copy(0, (h - w) / 2, w, w);
    if (art.width() > 700)
        art = art.scaled(700, 700, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return art;
}

// Moderate resizing only stretches the layers when they are drawn: built at a width of 200, they
// are made again above 300. Shrinking alone rebuilds nothing.
bool ZualbumArt::needsRebuild(bool show) const {
    return lastPaintRec_ != record || lastPaintStatus_ != status || lastShowArt_ != show ||
           width() > 1.5 * builtSize_.width();
}

void ZualbumArt::rebuild(bool show) {
    ++rebuilds_;
    lastPaintRec_ = record;
    lastPaintStatus_ = status;
    lastShowArt_ = show;
    builtSize_ = size();
    const int W = std::max(width(), 1), H = std::max(height(), 1);
    pic_ = drawableArtwork(pic_);
    const QImage square = squareArtwork(pic_);

    // The artwork circle.
    paintPic_ = QImage(square.size(), QImage::Format_ARGB32_Premultiplied);
    paintPic_.fill(Qt::transparent);
    {
        QPainter p(&paintPic_);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(paintPic_.rect()));
        p.setClipPath(circle);
        p.drawImage(0, 0, square);
    }

    // The disc (a ring without the artwork) in the wash or the status colour.
    blur2_ = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
    blur2_.fill(Qt::transparent);
    QPainter p(&blur2_);
    p.setRenderHint(QPainter::Antialiasing);
    // At a width of 150 the margin is 2 and the hole below starts at 19, which leaves a ring 17
    // wide. paintEvent insets the artwork by the same 0.13, so it covers the place of the hole.
    const double a = std::ceil(W * 0.01);
    QPainterPath disc;
    disc.addEllipse(QRectF(a, a, W - 2 * a, H - 2 * a));
    if (!show) {
        const double b = std::floor(W * 0.13);
        QPainterPath hole;
        hole.addEllipse(QRectF(b, b, W - 2 * b, H - 2 * b));
        disc = disc.subtracted(hole);
    }
    p.setClipPath(disc);
    // The colours for these two states take precedence over the wash, with or without the artwork.
    if (status == PastSegue)
        p.fillRect(blur2_.rect(), QColor(254, 192, 65));
    else if (status == Stopped)
        p.fillRect(blur2_.rect(), QColor(252, 99, 93));
    else if (show)
        p.drawImage(QRectF(blur2_.rect()), wash(square));
    else
        p.fillRect(blur2_.rect(), SkinColor::toQColor(SkinColor::GlobalForeColor()));
}

void ZualbumArt::paintEvent(QPaintEvent*) {
    catchAll("ZualbumArt.Paint", [this] {
        if (pic_.isNull() || updating || recordDisplayed < 1) return;
        const bool show = !showArtwork || showArtwork();
        if (needsRebuild(show)) rebuild(show);
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRectF(rect()), blur2_);
        const double W = width(), H = height();
        if (show)
            g.drawImage(QRectF(std::floor(0.13 * W), std::floor(0.13 * H),
                               std::ceil(W - 2 * 0.13 * W), std::ceil(H - 2 * 0.13 * H)),
                        paintPic_);
        // Drawn directly and not into a layer, so a new percent costs no rebuild.
        if (status == Playing) {
            const QColor ring =
                show ? QColor(51, 51, 51) : SkinColor::toQColor(SkinColor::GlobalBorderColor());
            ZuProgressRing::Draw(g, QRectF(rect()), percent, ring, !show);
        }
    });
}

// ---- The placeholder detector ----

QColor ZualbumArt::getHSVaverageForArea(const QImage& picture, int x1, int y1, int x2, int y2) {
    // The corners are percentages of the picture's size, and the samples lie on a grid about a
    // tenth of its mean side apart. At 250 x 250 the step is 25, so an area from 0, 0 to 27, 66
    // takes 3 x 7 = 21 samples.
    if (picture.isNull()) return QColor(0, 0, 0);
    const int W = picture.width(), H = picture.height();
    const int left = W * x1 / 100, top = H * y1 / 100;
    // 100 percent would land one pixel outside the picture, so the far edges are held to the last
    // column and row.
    const int right = std::min(W * x2 / 100, W - 1), bottom = std::min(H * y2 / 100, H - 1);
    const int step = std::max((W + H) / 2 / 10, 1);
    double hue = 0, saturation = 0, value = 0;
    int count = 0;
    for (int x = left; x <= right; x += step)
        for (int y = top; y <= bottom; y += step) {
            const QColor c = picture.pixelColor(x, y);
            hue += std::max(c.hsvHueF(), 0.0f);  // a grey has hue 0
            saturation += c.hsvSaturationF();
            value += c.valueF();
            ++count;
        }
    if (count == 0) return QColor(0, 0, 0);
    return QColor::fromHsvF(static_cast<float>(hue / count), static_cast<float>(saturation / count),
                            static_cast<float>(value / count));
}

bool ZualbumArt::looksLikeQuickLookMissingArtwork(const QImage& picture) {
    struct Area {
        int x1, y1, x2, y2, grey;
    };
    // Each row holds an area's corners in percent and the brightness, out of 100, expected there.
    static constexpr std::array<Area, 6> areas{{{0, 0, 27, 66, 95},
                                                {44, 40, 68, 59, 92},
                                                {83, 0, 100, 100, 95},
                                                {37, 19, 77, 28, 96},
                                                {22, 75, 33, 85, 94},
                                                {61, 67, 74, 78, 90}}};
    int score = 0;
    for (const Area& area : areas) {
        const QColor c = getHSVaverageForArea(picture, area.x1, area.y1, area.x2, area.y2);
        const double h = std::max(c.hsvHueF(), 0.0f) * 100, s = c.hsvSaturationF() * 100,
                     v = c.valueF() * 100;
        // Visible colour in an area's average rules that area out, however well its brightness
        // fits.
        if (h == 0 && s == 0 && std::abs(v - area.grey) < 2) score += 3;
    }
    // Each match counts 3, so five of the six areas must match: five give 15, four only 12.
    return score > 14;
}
