#pragma once
// A deck's waveform view: the track's waveform with the played part in a darker shade of the
// theme's foreground colour and the rest in the colour itself. A click or drag seeks. In the
// loop view it shows only the deck's loop, and a drag from its left 25 pixels slides the
// loop while a drag from its right 25 pixels moves the loop's end; hovering shows brackets at
// both edges.
//
// The shape comes from RenderWave: a mask rendered from the waveform summary of the deck's
// track (computed by a worker and kept per file, WavePeaks; for the movie player, the
// summary its sample reader builds as it reads), kept in the shared shape cache per track and
// per loop, and a placeholder bar while there is no summary. Painting only colours the mask,
// so a repaint costs a fill and a scaled copy. Main thread only.
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "controls/SkinColor.h"

class MyPlayer;
struct PeakSummary;

class ZuWaveform : public QWidget, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    // What the view reads and calls of the deck it sits in (and, through it, of the main
    // window). Times are seconds.
    class Deck {
      public:
        virtual ~Deck();
        virtual double LoopIn() = 0;
        virtual void setLoopIn(double seconds) = 0;
        virtual double LoopOut() = 0;  // the loop's length as a fraction of the track's
        virtual double Length() = 0;
        virtual double LoopDuration() = 0;
        virtual void setLoopDuration(double seconds) = 0;
        virtual double lengthSegueTime() = 0;
        // The deck's player, or null when there is none.
        virtual MyPlayer* player() = 0;
        // form1.AutoSegIsOn and form1.isResizing.
        virtual bool AutoSegIsOn() = 0;
        virtual bool windowResizing() = 0;
        // The loop restarts with its new bounds, and the views follow the position.
        virtual void LoopReloop() = 0;
        virtual void curpos_click() = 0;
    };

    ZuWaveform(QWidget* parent, std::unique_ptr<Deck> deck);
    ~ZuWaveform() override;

    bool loopView = false;

    double value() const { return myValue; }
    // The programmatic seek: held in minimum .. maximum; a new value raises ValueChanged and
    // redraws.
    void setValue(double seconds);
    // The position follow-up: the same holding, no event; redraws only when the position
    // moved into another column of the picture.
    void updateValue(double seconds);
    // The shown range: the loop in the loop view; else the track, up to just before the
    // segue point in automatic mode.
    double minimum();
    double maximum();
    MyPlayer* player();
    // The played share of the shown picture (0 without a player or with an empty range).
    double positionFraction();
    int fullWaveXPosition();

    // Brings the shape up to date: renders when something it shows changed (or with
    // forceRender), storing the result in the shared cache (cacheResult counts for the
    // movie player's partial reads only; other shapes are stored when complete).
    void RenderWave(bool forceRender, bool cacheResult);
    // The theme changed: redraw.
    void PerformAction() override;

    // The rendering state: the shape (the picture's mask, twice the view's size), the
    // shown range of it, and what it was rendered from.
    const QImage& waveMask() const { return mask_; }
    double inMark = 0, outMark = 1;
    QString lastFilePath;
    QString lastInOut;
    bool drawInOutBrackets = false;
    int startX = 0;  // the X of the press while a press is under way

  signals:
    void Open();
    void ValueChanged();
    // The wheel in whole steps (one notch is 3), positive downwards and to the right.
    void MouseWheel(int x, int y, int deltaX, int deltaY);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    double held(double seconds);
    void dragTo(int x);
    // Seeks to x, or in a loop view's edge zone moves the loop's edge to it.
    void moveTo(int x);
    void seekTo(int x);
    void setMask(const QImage& mask);
    void showPlaceholder(MyPlayer* player);
    QString cacheKey(const QString& fileKey);
    // The summary of the player's samples, or null while it has none; `complete` tells
    // whether it is whole.
    std::shared_ptr<const PeakSummary> samplesOf(MyPlayer* player, const QString& file,
                                                 bool& complete);

    std::unique_ptr<Deck> deck_;
    double myValue = 0;
    double lastVal = 0;
    int fullWaveXPosLast = 0;
    int lastX_ = 0;  // the X of this view's press or drag step last handled
    double startIn = 0, startOut = 0;

    QSize waveSize_;
    QImage mask_;
    QString sourceFile_;  // the resolved file of lastFilePath
    // What the shape was last rendered from: its summary and how far that was read.
    std::shared_ptr<const PeakSummary> renderedFrom_;
    std::int64_t renderedFilled_ = -1;
    bool colourReceiver_ = false;
};
