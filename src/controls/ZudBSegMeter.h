#pragma once
// The segmented meter of the level-triggered segue, drawn simply for now: its frame and a
// column lit up to the present level in dB.
#include <QWidget>

class ZudBSegMeter : public QWidget {
    Q_OBJECT
  public:
    explicit ZudBSegMeter(QWidget* parent = nullptr);

    double dB = 0;
    double dBLong = 0;
    double dBLongTrig = 0;
    double dbMed = 0;
    double dBMedTrig = 0;
    double dBMicro = 0;
    double dBMicroTrig = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
