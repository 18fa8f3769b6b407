#pragma once
// The themed label: always plain text (a tag, a file name or a stream title never turns into
// markup), in the theme's foreground colour once it opens.
#include <QColor>
#include <QLabel>

namespace SkinColor {

class ZuLabelColor : public QLabel {
    Q_OBJECT
  public:
    explicit ZuLabelColor(QWidget* parent = nullptr);

    void setTextColor(const QColor& colour);
    QColor TextColor() const { return colour_; }
    // The theme's foreground colour takes the place of the design colour.
    void Open();

  private:
    QColor colour_{0xB2, 0xB7, 0xC2};
};

}  // namespace SkinColor
