#pragma once
// The window system's clock standing at the time a test sets, and keys handed to a control as
// the window system hands them, stamped with the time they were made: a command's input flush
// then tells the input made before its end from the input made after, as it does under X11,
// whatever the order the test hands them in. While it lives, every flush reads this clock;
// a flush still dropping input at its start or end is ended, so that no test's flush reaches
// into another's.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>

#include "core/encodedecode_logging.h"
#include "platform/system/WindowSystemClock.h"

class WindowClockAt final : public platform::WindowSystemClock {
  public:
    explicit WindowClockAt(std::uint32_t at = 0) : at_(at) {
        encodedecode::EndFlushEvents();
        previous_ = Seam<platform::WindowSystemClock>::install(this);
    }
    ~WindowClockAt() override {
        Seam<platform::WindowSystemClock>::install(previous_);
        encodedecode::EndFlushEvents();
    }
    WindowClockAt(const WindowClockAt&) = delete;
    WindowClockAt& operator=(const WindowClockAt&) = delete;

    std::optional<std::uint32_t> now() override { return at_; }
    void set(std::uint32_t at) { at_ = at; }

  private:
    std::uint32_t at_;
    platform::WindowSystemClock* previous_ = nullptr;
};

// A key made at `stamp` on the window system's clock, handed to `to` as the window system
// hands a key to the control with the focus; true when it was taken.
inline bool keyFromWindowSystem(QObject* to, QEvent::Type type, int key, std::uint32_t stamp,
                                const QString& text = {}, bool repeat = false,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(stamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    return QCoreApplication::instance()->notify(to, &event) && event.isAccepted();
}
