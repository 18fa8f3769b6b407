#pragma once
// The main window's own window events: a move puts the list bars back and saves the frame
// (outside full screen); minimising or maximising hides the bars and a restore shows those
// in view again; activation takes the log window's selection when it shows; deactivation lets
// the bars fade; a click on the background clears both panes' selections; a pointer move
// watches the centre column; a horizontal wheel over the top strip moves the crossfader while
// the mixer shows. Also the logo (drawn stretched, a click toggles the About window) and the
// full-screen key (F11). A child of the window, made once by `attach`.
#include <QObject>
#include <QPoint>
#include <cstdint>

#include "controls/WheelNotches.h"

class QAction;
class QWheelEvent;
class form1;

class WindowEvents final : public QObject {
    Q_OBJECT

  public:
    static WindowEvents& attach(form1& window);
    static WindowEvents* of(const form1& window);

    void Event_Moved();
    void Event_Activate();
    void Event_Deactivate();
    // True when the click is taken here and goes no further.
    bool Event_MouseDown(QPoint at, bool contextual);
    void Event_MouseMove(QPoint at, bool buttonDown);
    // deltaX in wheel steps (one a notch), positive to the right.
    void Event_MouseWheel(QPoint at, int deltaX);

    QAction* fullScreenAction() const { return fullScreen_; }
    // Full screen left by the program's own command, which gives the window its frame itself.
    void leavingFullScreen(bool byCommand) { leavingByCommand_ = byCommand; }
    // The end of a resize: a window that left full screen some other way (the desktop's own
    // key or button) is brought back within the screens once. Entering or leaving full
    // screen asks for that end itself.
    void resizeEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WindowEvents(form1& window);
    void wheel(QPoint at, QWheelEvent& event);

    form1& w_;
    QAction* fullScreen_ = nullptr;
    WheelNotches wheel_;  // part notches not yet a whole step
    bool leavingByCommand_ = false;
    bool leftFullScreenUnplaced_ = false;
};
