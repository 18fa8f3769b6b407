#pragma once
// The themed label: always plain text (a tag, a file name or a stream title never turns into
// markup). Once it opens it follows the theme: its text takes the theme's foreground (the bar
// colour in the library pane's footer, the system's label colour with darkMode elsewhere) and
// changes with every change of the theme colours.
#include <QColor>
#include <QLabel>

#include "controls/SkinColor.h"

namespace SkinColor {

class ZuLabelColor : public QLabel, public actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuLabelColor(QWidget* parent = nullptr);
    ~ZuLabelColor() override;

    // Takes the system's label colour instead of the theme's foreground.
    bool darkMode = false;

    void setTextColor(const QColor& colour);
    QColor TextColor() const { return colour_; }
    // Registers with the theme, which colours the label at once.
    void Open();
    // Stops following the theme.
    void Close();
    void PerformAction() override;

  private:
    QColor colour_{0xB2, 0xB7, 0xC2};
    bool following_ = false;
};

}  // namespace SkinColor
