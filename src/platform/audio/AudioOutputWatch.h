#pragma once
// Looks after the engine's outputs once a second: a device stream that ended by itself (its
// device went, or the sound server it plays to) is opened again as soon as it will open, its
// players playing on from where they stood, and a player that no device would take is put on
// one then, each with the channels its routing needs (never every channel of the device, and
// never at another level). `lost` tells, once, when an ended output has not come back within
// a few looks (a device that went is moved to another by the device handling meanwhile, and
// told there); `stalled` tells it, once, of an output that stands still as long (the sound
// server is held up and takes no sound, and is waited for, never opened again); `back` when
// every output plays again after either. A loss elsewhere (the AV helper's output) counts too,
// through `lostElsewhere`, and a sound server that answers nothing (what plays through it in
// libvlc or in other programs stands still with it, whether or not an output of the engine is
// open) through `stalledElsewhere`. Lives on the main thread.
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

class AudioOutputWatch : public QObject {
    Q_OBJECT
  public:
    static constexpr int kLookMs = 1000;
    static constexpr int kTellAfterLooks = 2;

    explicit AudioOutputWatch(std::function<bool()> lostElsewhere = {}, int lookMs = kLookMs,
                              QObject* parent = nullptr);

    // Looks now (the sound server is back), besides the looks of the timer.
    void look();
    void setStalledElsewhere(std::function<bool()> stalledElsewhere) {
        stalledElsewhere_ = std::move(stalledElsewhere);
    }
    bool lostTold() const { return told_; }

  signals:
    void lost();
    void stalled();
    void back();

  private:
    std::function<bool()> lostElsewhere_;
    std::function<bool()> stalledElsewhere_;
    QTimer timer_;
    int lostLooks_ = 0;
    bool told_ = false;
};
