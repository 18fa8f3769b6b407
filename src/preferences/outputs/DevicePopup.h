#pragma once
// A device pop-up that lists the devices again just before the operator opens it or types
// in it, so that its menu shows the devices present at that moment.
#include <QComboBox>
#include <QKeyEvent>
#include <functional>

class DevicePopup : public QComboBox {
  public:
    using QComboBox::QComboBox;
    std::function<void()> beforeUse;

    void showPopup() override {
        if (beforeUse) beforeUse();
        QComboBox::showPopup();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (beforeUse) beforeUse();
        QComboBox::keyPressEvent(event);
    }
};
