#pragma once
// The main window's way into the play history window: File > Show History... and the track
// menu's Show History open it for the current selected record. Made once as a child of the
// window by `attach`. Main thread.
#include <QObject>

class form1;

class FormPlayHistory final : public QObject {
    Q_OBJECT

  public:
    static FormPlayHistory& attach(form1& window);
    // The play history of the main window's current selected record.
    void showPlayHistory();

  private:
    explicit FormPlayHistory(form1& window);
    form1& w_;
};
