#pragma once
// Two small controls of the overlay options: the typeface menu, which tells its owner just
// before its list opens (so that the list of installed fonts is built only when wanted), and
// the colour well, which shows a swatch and reports clicks. Main thread only.
#include <QComboBox>
#include <QLabel>
#include <functional>

class TypefaceMenu : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;
    // Runs before the list opens, by mouse or by keyboard.
    std::function<void()> aboutToOpen;
    void showPopup() override;
};

class ColorWell : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
