#pragma once
// The pads window's category pop-up: a press on it runs `MouseDown` before its menu opens, so
// that the menu lists the library's categories as they are at that moment.
#include <QComboBox>
#include <QMouseEvent>
#include <functional>

class PadCategoryPopup final : public QComboBox {
  public:
    using QComboBox::QComboBox;
    std::function<void()> MouseDown;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (MouseDown && event->button() == Qt::LeftButton) MouseDown();
        QComboBox::mousePressEvent(event);
    }
};
