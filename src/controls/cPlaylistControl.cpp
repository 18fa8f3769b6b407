#include "controls/cPlaylistControl.h"

#include <QPainter>

#include "controls/StandInLook.h"
#include "core/CatchAll.h"

cPlaylistControl::cPlaylistControl(QWidget* parent) : QWidget(parent) {}

void cPlaylistControl::setViewName(const QString& name) {
    viewName_ = name;
    update();
}

void cPlaylistControl::paintEvent(QPaintEvent*) {
    catchAll("cPlaylistControl.Paint", [this] {
        QPainter painter(this);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
        StandInLook::frame(painter, *this);
        StandInLook::text(painter, *this, viewName_, Qt::AlignHCenter | Qt::AlignTop);
    });
}

void cPlaylistControl::mouseDoubleClickEvent(QMouseEvent*) {
    catchAll("cPlaylistControl.DoubleClick", [this] { emit DoubleClick(); });
}
