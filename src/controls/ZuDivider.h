#pragma once
// The container strip whose lower edge the operator may drag, drawn simply for now: a plain
// panel. The drag itself is not built yet.
#include <QWidget>

class ZuDivider : public QWidget {
    Q_OBJECT
  public:
    explicit ZuDivider(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
