#pragma once
// The fader and knob control, drawn simply for now: a track along its longer side with the
// value's position marked (from the far end when `reverse`). It keeps the settings the windows
// give it and raises ValueChanged when its value changes.
#include <QString>
#include <QWidget>

class ZuKnob : public QWidget {
    Q_OBJECT
  public:
    explicit ZuKnob(QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);  // held in minimum..maximum
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    QString Caption;
    bool Bold = false;
    QString Font = QStringLiteral("System");
    int FontSize = 0;
    QString pdf;
    bool drawCaption = true;
    bool showProgress = false;
    bool drawGainMeter = false;
    bool drawSliderTrack = false;
    bool hasBorder = false;
    bool reverse = false;
    bool showAutoGain = false;
    bool useWindowOffset = false;
    bool captionOnLeft = false;
    bool darkMode = false;
    bool drawIconFlipped = false;
    bool flipped = false;
    bool forceDraw = false;
    bool inverse = false;
    bool stealth = false;
    int mode = 0;
    int knobPosition = 0;
    int autoGainOffset = 0;

  signals:
    void ValueChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void takeValueAt(const QPoint& at);

    int minimum_ = 0;
    int maximum_ = 0;
    int value_ = 0;
};
