#pragma once
// The Playback page's "Use Sound Check" check box: a track's set level from the Sound Check
// value in its file's tags instead of its record's stored level. Every change stores setting
// 3226 and levels the two loaded decks again at once; switching it on switches automatic
// gain off (the two exclude each other). The box takes the stored setting when it is made.
#include <QObject>

class QCheckBox;
class QWidget;

class SoundCheckHost {
  public:
    virtual ~SoundCheckHost() = default;
    virtual void autoGainOff() = 0;
    // Both loaded decks' set and output levels again, from the files' Sound Check values
    // (`soundCheck` true) or from their records; the mixer shows them.
    virtual void relevelDecks(bool soundCheck) = 0;
};

class SoundCheckSwitch final : public QObject {
  public:
    SoundCheckSwitch(SoundCheckHost& host, QWidget& page);

    QCheckBox* box() const { return UseSoundCheck_; }
    // The open handling: the box follows setting 3226 ("1" ticks it).
    void restore();
    void changed(bool on);

    // Setting 3226 holds "1".
    static bool on();

  private:
    SoundCheckHost& host_;
    QCheckBox* UseSoundCheck_ = nullptr;
};
