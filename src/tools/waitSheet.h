#pragma once
// The wait sheet: the wait window's message and Cancel layout, shown at once on the active
// window, with no delay, fade or text handling of its own. Its users write the message into
// imptext themselves and poll cancelPressed. Like a sheet it holds the window it is shown
// over (that window takes no clicks or keys while the operation runs) and takes the keys
// itself: Escape and Ctrl+. press Cancel when it is offered and do nothing else. One
// instance, made on first use; main thread.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

class waitSheet final : public QDialog {
  public:
    static waitSheet& instance();

    void showme(bool withCancel);
    void ShowMeWithCancel() { showme(true); }
    void hideme();
    // True once Cancel was pressed; otherwise pending events run once first.
    bool cancelPressed();

    QLabel* StaticText1() const { return staticText1_; }
    QLabel* imptext() const { return imptext_; }
    QPushButton* waitcancel() const { return waitcancel_; }

    bool cancel = false;
    bool isActive = false;

  protected:
    // Escape (and a close asked of the window) presses Cancel rather than closing the sheet.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    waitSheet();
    bool withCancel_ = false;
    QPointer<QWidget> over_;  // the window the sheet is shown over
    QLabel* staticText1_;
    QLabel* imptext_;
    QPushButton* waitcancel_;
};
