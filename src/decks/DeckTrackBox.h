#pragma once
// The deck's track box `selectionBox`, the canvas that fills the deck and carries its other
// controls, and the pitch scale `pbars` behind the two pitch knobs. Both are plain canvases:
// every event goes to the deck's handler of the same name (focus, paint, press, drag,
// hover, leaving, keys), so the deck decides what each does.
#include <QWidget>

class Controler;

namespace decks {

class DeckTrackBox final : public QWidget {
    Q_OBJECT
  public:
    DeckTrackBox(Controler& deck, QWidget* parent);

  protected:
    // Tab and Backtab reach the deck's keys instead of moving the focus on their own.
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    Controler& deck_;
    // The box took the press now held, so the moves that follow are drags of the track.
    bool pressTaken_ = false;
};

class DeckPitchScale final : public QWidget {
    Q_OBJECT
  public:
    explicit DeckPitchScale(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace decks
