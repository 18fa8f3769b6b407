#pragma once
// The deck's buttons are the control set's skinned button (ZuButtonMod::ZuButton). The icon
// button adds what the seek buttons need: while pressed it repeats its drag event at the
// display rate, and it reports every release, inside or not (Released), so a held seek
// always ends.
#include <QString>
#include <QTimer>

#include "controls/ZuButton.h"

namespace decks {

class ZuButton : public ZuButtonMod::ZuButton {
    Q_OBJECT
  public:
    explicit ZuButton(QWidget* parent);

    // The icon by name ("iPlay"), redrawn at once.
    void setPdf(const QString& icon);

  signals:
    void Released(int x, int y);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void repeatDrag();

    QTimer repeat_;
};

}  // namespace decks
