#pragma once
// Presses and releases as the window system delivers them, carrying the time stamps the test
// gives them: the program judges a quick second click by its events' stamps, so that two
// clicks a test sends 100 ms apart are 100 ms apart however long the machine takes to handle
// them. The toolkit makes its own double-click event of two quick presses of one button, as
// it does for an operator's.
//
// The stamps are counted from a start after every stamp QTest gave so far, and QTest's own
// later clicks come after the last one given here, so that no click goes back in time.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

class StampedClicks {
  public:
    // The first stamp lies well clear of the last click QTest sent, so that nothing before it
    // counts as quick.
    StampedClicks() : start_(QTest::lastMouseTimestamp + 10 * QTest::mouseDoubleClickInterval) {}
    ~StampedClicks() { QTest::lastMouseTimestamp = last_ + 10 * QTest::mouseDoubleClickInterval; }
    StampedClicks(const StampedClicks&) = delete;
    StampedClicks& operator=(const StampedClicks&) = delete;

    // A press of `button` at `at` in `widget`'s coordinates, made `ms` milliseconds after the
    // start; its window must be shown.
    void press(QWidget* widget, Qt::MouseButton button, QPoint at, int ms,
               Qt::KeyboardModifiers keys = {}) {
        send(widget, QEvent::MouseButtonPress, button, at, ms, keys);
    }
    void release(QWidget* widget, Qt::MouseButton button, QPoint at, int ms,
                 Qt::KeyboardModifiers keys = {}) {
        send(widget, QEvent::MouseButtonRelease, button, at, ms, keys);
    }
    // A press and its release, both made `ms` milliseconds after the start.
    void click(QWidget* widget, Qt::MouseButton button, QPoint at, int ms,
               Qt::KeyboardModifiers keys = {}) {
        press(widget, button, at, ms, keys);
        release(widget, button, at, ms, keys);
    }

    // A press and its release sent straight to `widget` (a control in no shown window),
    // both made `ms` milliseconds after the start.
    void clickOn(QWidget* widget, Qt::MouseButton button, QPoint at, int ms) {
        last_ = start_ + ms;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                              type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                              Qt::NoModifier);
            event.setTimestamp(ulong(last_));
            QCoreApplication::sendEvent(widget, &event);
        }
    }

  private:
    void send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at, int ms,
              Qt::KeyboardModifiers keys) {
        QWindow* window = widget->window()->windowHandle();
        const QPoint local = window->mapFromGlobal(widget->mapToGlobal(at));
        if (type == QEvent::MouseButtonPress)
            buttons_ |= button;
        else
            buttons_ &= ~button;
        last_ = start_ + ms;
        qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons_, button, type, keys,
                            last_);
        QCoreApplication::processEvents();
    }

    int start_;
    int last_ = start_;
    Qt::MouseButtons buttons_;
};
