#include "controls/ZualbumArt.h"

#include <QPainter>

#include "controls/StandInLook.h"
#include "core/CatchAll.h"

ZualbumArt::ZualbumArt(QWidget* parent) : QWidget(parent) {}

void ZualbumArt::setPicture(const QPixmap& picture) {
    picture_ = picture;
    picAvailable = !picture.isNull();
    update();
}

void ZualbumArt::paintEvent(QPaintEvent*) {
    catchAll("ZualbumArt.Paint", [this] {
        QPainter painter(this);
        if (picture_.isNull())
            StandInLook::frame(painter, *this);
        else
            painter.drawPixmap(rect(), picture_);
    });
}
