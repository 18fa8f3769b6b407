#pragma once
// The timing rows of the preferences' Playback page: fade-out length, fade-in length,
// auto-trim range and music ducking, each a slider (the first three with a seconds field)
// and a Default button. A change goes at once into the main window's values, which the main
// loop, the transitions and the decks read on their next tick, and into the numbered
// settings (in the C locale), so that a crash loses nothing.
#include <QRect>
#include <QWidget>
#include <array>

class QPushButton;
class SecondsBox;
class TimingSlider;

// The main window's values the page sets (ticks of 1/60 s, seconds, 1/256 of the level),
// and the per-output fade-in end marks that a fade-in length change moves.
struct PlaybackTimingValues {
    int& segspeed;
    double& globalfadein;
    double& autotrim;
    int& micatten;
    std::array<int, 5>& fadeinmark;
};

class PlaybackTimingPage : public QWidget {
    Q_OBJECT
  public:
    explicit PlaybackTimingPage(PlaybackTimingValues values, QWidget* parent = nullptr);

    // The page is shown: the sliders take the values (their change handling then brings
    // the values and fields in line).
    void load();
    // A control made elsewhere (the global track times, the automatic gain) put on the page
    // at its place in the page's designed area.
    void place(QWidget* control, const QRect& at);

    SecondsBox* fadetimebox() const { return fadetimebox_; }
    TimingSlider* segspeedbar() const { return segspeedbar_; }
    QPushButton* fadeDefaultButt() const { return fadeDefaultButt_; }
    SecondsBox* fadeinbox() const { return fadeinbox_; }
    TimingSlider* fadeinbar() const { return fadeinbar_; }
    QPushButton* fadeindef() const { return fadeindef_; }
    SecondsBox* autotrimbox() const { return autotrimbox_; }
    TimingSlider* autotrimbar() const { return autotrimbar_; }
    QPushButton* autotrimdefault() const { return autotrimdefault_; }
    TimingSlider* attbar() const { return attbar_; }
    QPushButton* attdefault() const { return attdefault_; }

  private:
    void build();
    void wire();
    void fadeOutCommit();
    void fadeInCommit(bool byReturn);
    void autoTrimCommit();
    void segspeedbar_ValueChanged();
    void fadeinbar_ValueChanged();
    void autotrimbar_ValueChanged();
    void attbar_ValueChanged();
    void save() const;

    PlaybackTimingValues v_;
    SecondsBox* fadetimebox_ = nullptr;
    TimingSlider* segspeedbar_ = nullptr;
    QPushButton* fadeDefaultButt_ = nullptr;
    SecondsBox* fadeinbox_ = nullptr;
    TimingSlider* fadeinbar_ = nullptr;
    QPushButton* fadeindef_ = nullptr;
    SecondsBox* autotrimbox_ = nullptr;
    TimingSlider* autotrimbar_ = nullptr;
    QPushButton* autotrimdefault_ = nullptr;
    TimingSlider* attbar_ = nullptr;
    QPushButton* attdefault_ = nullptr;
};
