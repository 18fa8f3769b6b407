#pragma once
// The rotation order list of the rotation settings window: one row per place of a rotation
// (title, artist, record number unseen), the cue row painted green, rows reordered by
// dragging or sorted once by a click on the Title or Artist heading. Tells its owner once
// dragged rows have landed.
#include <QTreeWidget>
#include <functional>

class RotationOrderList final : public QTreeWidget {
  public:
    explicit RotationOrderList(QWidget* parent = nullptr);

    // The 1-based row of the next track, painted green; 0 for none.
    void setCuepos(int cuepos);
    int cuepos() const { return cuepos_; }

    // Called after dragged rows were dropped at their new place.
    std::function<void()> reordered;

  protected:
    void dropEvent(QDropEvent* event) override;

  private:
    int cuepos_ = 0;
};
