#include "controls/ClickTicks.h"

#include <QCoreApplication>
#include <QInputEvent>
#include <QObject>

namespace clickticks {

namespace {

double lastPressTicks = 0;

// One filter on the application: it notes each press before any control handles it.
class PressWatch final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            lastPressTicks = of(*static_cast<const QInputEvent*>(event));
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

double ofStamp(quint64 milliseconds) { return double(milliseconds) * 60.0 / 1000.0; }

double of(const QInputEvent& event) { return ofStamp(event.timestamp()); }

bool quick(double last, double now, double span) {
    return last > 0 && last <= now && now < last + span;
}

double lastPress() { return lastPressTicks; }

void watchPresses() {
    static PressWatch* watch = nullptr;  // lives for the run, as the application does
    if (watch || !QCoreApplication::instance()) return;
    watch = new PressWatch;
    QCoreApplication::instance()->installEventFilter(watch);
}

}  // namespace clickticks
