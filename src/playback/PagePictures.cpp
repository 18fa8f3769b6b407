/*
 * A timer polls the page's picture function, and each answer that is a JPEG data address unlike
 * the last one is decoded and handed to the sink.
 */
#include "playback/PagePictures.h"

#include <QImage>

#include "core/CatchAll.h"
#include "platform/video/VideoFrameSink.h"

namespace {
const QString kJpegData = QStringLiteral("data:image/jpeg;base64,");
}

PagePictures::PagePictures(std::function<QString()> ask, QObject* parent)
    : QObject(parent), ask_(std::move(ask)) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this,
            [this] { catchAll("PagePictures.poll", [this] { poll(); }); });
}

void PagePictures::start() {
    last_.clear();
    timer_.start();
}

void PagePictures::stop() {
    const bool wasRunning = timer_.isActive();
    timer_.stop();
    last_.clear();
    // Only a stop that ends a run clears the window; a repeated stop leaves it alone.
    if (wasRunning && sink_) sink_->clearFrames();
}

void PagePictures::poll() {
    const QString text = ask_();
    // The same answer again: the page has not drawn a new picture since.
    if (text == last_ || !text.startsWith(kJpegData)) return;
    // Kept before decoding, so a picture that fails to decode is not tried again at every tick.
    last_ = text;
    QImage picture;
    if (!picture.loadFromData(
            QByteArray::fromBase64(QStringView(text).mid(kJpegData.size()).toLatin1()), "JPEG"))
        return;
    if (sink_) sink_->presentFrame(picture, 0);
}
