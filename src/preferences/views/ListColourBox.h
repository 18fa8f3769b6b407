#pragma once
// A swatch of one of the track lists' colours on the Views page: filled with the colour as
// it is at each paint, framed light grey in the dark appearance and dark grey in the light
// one. A press is handed to the page, which opens the colour panel for it.
#include <QWidget>
#include <functional>

#include "controls/SkinColor.h"

namespace prefs {

class ListColourBox final : public QWidget {
  public:
    explicit ListColourBox(QWidget* parent = nullptr);

    // The colour shown, read at each paint; what a press does.
    std::function<SkinColor::Color()> colour;
    std::function<void()> pressed;

    // The frame's colour in the appearance.
    static QColor frameColour(bool dark);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace prefs
