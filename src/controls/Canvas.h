#pragma once
// A plain drawing surface: an optional backdrop picture stretched over it, then whatever its
// owner paints on the Paint signal; a press is offered on MouseDown.
#include <QPixmap>
#include <QWidget>

class Canvas : public QWidget {
    Q_OBJECT
  public:
    explicit Canvas(QWidget* parent = nullptr);

    QPixmap Backdrop;

  signals:
    void Paint(QPainter* graphics);
    void MouseDown(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
