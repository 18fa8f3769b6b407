#pragma once
// The meter of the level-triggered segue: three bars that show, for the slow, the medium and
// the short running average of the playing deck's level, how far the detector stands from
// its trigger line (the grey line across the middle). One property unit is one pixel: a
// positive length runs down from the line, a negative one up, each labelled with its size.
// The meter computes nothing: the main loop writes the seven values and asks for a repaint.
#include <QWidget>

class ZudBSegMeter : public QWidget {
    Q_OBJECT
  public:
    explicit ZudBSegMeter(QWidget* parent = nullptr);

    // The averages of the level on the players' 0..255 scale, and the trigger offsets.
    int dB = 0;
    int dBLong = 0;
    int dBLongTrig = 0;
    int dbMed = 0;
    int dBMedTrig = 0;
    int dBMicro = 0;
    int dBMicroTrig = 0;

    // The signed lengths of the long, medium and short bars.
    int longBar() const { return dBLongTrig - (dB - dBLong); }
    int mediumBar() const { return dBMedTrig - (dBLong - dbMed); }
    int shortBar() const { return dBMicroTrig - (dBLong - dBMicro); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};
