#pragma once
// The transport row's buttons of the main window and the default-segue box above them:
//   Segue          segue on the press (with Alt held the segue offers to keep its point as the
//                  track's new segue time); its release drops the input queued meanwhile; the
//                  pointer over it shows the segue-and-set button's hover look
//   segue and set  segue on the press, offering to keep the new segue time
//   Jump To        on release, the selected playlist row becomes the next to play (the rows
//                  passed over stay, above the cue position)
//   cue position   the split button: the left half steps the cue position back, the right half
//                  forward, repeating faster while held (CuePositionStepping)
//   default segue  the rounded box of the two default-segue lines; a click opens the
//                  preferences at Playback, or closes them there
// A child of the window, made once at its opening. Main thread.
#include <QObject>

class QPainter;
class form1;

class FormTransportButtons final : public QObject {
    Q_OBJECT

  public:
    static FormTransportButtons& attach(form1& window);

    void jumpto_MouseUp();
    void defseg_Paint(QPainter& g);

  private:
    explicit FormTransportButtons(form1& window);
    void wireSegue();
    void wireJumpTo();
    void wireDefaultSegue();

    form1& w_;
};
