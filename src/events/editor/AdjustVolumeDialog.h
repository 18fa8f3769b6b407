#pragma once
// The level of an Adjust Master Volume event: a slider in thirds of a percent (0 to 300) and a
// percentage field that follow each other. Continue gives "Adjust Volume: " and the field's
// text, and only for a number from 0 to 100: an event without a level would silence the
// output on air.
#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class AdjustVolumeDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit AdjustVolumeDialog(QWidget* parent = nullptr);

    // Shows the window modally; the action text after Continue, else the empty text.
    QString dialog();
    // The action text of the last Continue (empty after Cancel).
    QString actionText() const { return actionText_; }

    QSlider* Slider1() const { return Slider1_; }
    QLineEdit* EditField1() const { return EditField1_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }

    // The slider moved by the pointer (changes made by code or keys leave the field alone).
    void Slider1_ValueChanged(int value);
    void EditField1_TextChange();
    void PushButton1_Action();
    void PushButton2_Action();
    // Ctrl+. and File > Close Window close the window for good, handing back nothing: the
    // next use starts afresh, as after Continue.
    bool closedForGood() const { return closedForGood_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void closeForGood();

    QLabel* StaticText1_ = nullptr;
    QSlider* Slider1_ = nullptr;
    QLineEdit* EditField1_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QString actionText_;
    bool closedForGood_ = false;
};
