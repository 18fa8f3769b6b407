#pragma once
// The Playback page's "Automatic Volume Control" check box: the main loop's automatic gain,
// which moves each playing deck's gain factor by its measured level. Every change of the
// box, the operator's, the mixer's double-click or the start-up's, stores setting 3037,
// switches the gain (the master volume's divisor 325 while on, 300 while off), resets both
// decks' factors to 1 and levels the decks again at once.
#include <QObject>

class QCheckBox;
class QWidget;

class AutoGainHost {
  public:
    virtual ~AutoGainHost() = default;
    // form1.autoGainOn, AutoGainMode and masterLimit.
    virtual void setAutoGain(bool on) = 0;
    // Sound Check levelling excludes automatic gain: switched off when the gain goes on.
    virtual void soundCheckOff() = 0;
    // Factors back to 1, the mixer's level faders shown again, and each deck's output level
    // computed afresh from its set level.
    virtual void relevelDecks() = 0;
};

class AutoGainSwitch final : public QObject {
    Q_OBJECT
  public:
    AutoGainSwitch(AutoGainHost& host, QWidget& page);

    QCheckBox* box() const { return AutoGain_; }
    // Start-up: an empty setting 3037 is stored as "1"; "1" ticks the box, anything else
    // leaves it off.
    void restore();
    void changed(bool on);

  private:
    AutoGainHost& host_;
    QCheckBox* AutoGain_ = nullptr;
};
