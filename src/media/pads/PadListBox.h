#pragma once
// The pad list of the sound-effects window: the themed list box that also takes drags of
// the program's track rows ("song", "play", "plst", "avpl") and of files, which it hands to
// its DropObject event. Main thread only.
#include "controls/ZuListBox.h"

class PadListBox final : public ZuListBox {
    Q_OBJECT
  public:
    explicit PadListBox(QWidget* parent = nullptr);

    // Whether a drag carries something the pads can take.
    static bool accepts(const QMimeData& data);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
};
