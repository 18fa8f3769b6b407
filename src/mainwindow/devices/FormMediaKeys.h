#pragma once
// The keyboard's media keys on the main window, while the operator has them on (setting
// 3379, read at start-up): the desktop's media-player calls (Next, Previous, PlayPause)
// and media keys typed to any window of the program run the window's transport as the
// media keys say. Made once as a child of the window during its opening. Main thread.
#include <QObject>

#include "devices/MediaKeys.h"

class form1;

class FormMediaKeys final : public QObject, public MediaKeyTarget {
    Q_OBJECT
  public:
    static FormMediaKeys& attach(form1& window);
    static FormMediaKeys* of(const form1& window);

    bool on() const;
    // A media key by its code: false (nothing done) while the media keys are off.
    bool key(int code);

    // MediaKeyTarget
    void VolUp() override;
    void VolDown() override;
    void PlayPauseBreak() override;
    void playstart_click() override;
    void pl_rew_click() override;
    void fastforward_click() override;
    void rewind_click() override;
    void segway_click() override;
    bool playlistStarted() override;
    bool appIsFrontmost() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit FormMediaKeys(form1& window);
    form1& w_;
};
