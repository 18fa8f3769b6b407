#pragma once
// When a click was made, as the program's rules for a quick second click judge it: from the
// time stamp the window system gave the click's event (QInputEvent::timestamp(), in
// milliseconds), as the toolkit judges its own double click, never from the clock when the
// event is handled. A station under load handles a click late, but its stamp still says when
// it was made, so that a double click stays one; and a test's clicks carry the stamps it gives
// them. Counted in ticks (sixtieths of a second), the unit of those rules. Main thread only.
#include <QtGlobal>

class QInputEvent;

namespace clickticks {

// A second click less than this many ticks after the first is a quick one (half a second).
inline constexpr double kDoubleClickTicks = 30;

// The ticks of the event's time stamp.
double of(const QInputEvent& event);
// The ticks of a time stamp in milliseconds.
double ofStamp(quint64 milliseconds);
// Whether a click at `now` comes less than `span` ticks after one at `last`. A `last` of 0 or
// less is no click (a rule's "none", or one taken back so that a third click starts anew); a
// stamp earlier than `last` (the window system's clock wrapped) is no quick click either.
bool quick(double last, double now, double span = kDoubleClickTicks);

// The ticks of the last mouse press the application delivered, for a handler that hears of
// its press through a control's signal, while that press is handled; 0 before the first.
double lastPress();
// Follows the application's mouse presses from now on (lastPress); the program starts it at
// its opening, before any window shows. Once is enough.
void watchPresses();

}  // namespace clickticks
