#pragma once
// A panel that keeps its children in proportion when it changes size. Once its children are
// made it records each child's design place, size and text size (recordDesign); every
// resize then places them from those records: children locked to the right keep their
// design width and right margin scaled by one factor (taken from the design's shorter
// side), children locked left and bottom keep their scaled left edge, the rest scale
// proportionally, text sizes follow the height; last, a child locked to the left is cut
// back to end 5 scaled points before any right-locked child on its rows.
#include <QWidget>
#include <vector>

#include "controls/AnchorLayout.h"

class ContainerScaler : public QWidget {
    Q_OBJECT
  public:
    explicit ContainerScaler(QWidget* parent = nullptr);

    // The lock edges of a child, read by the scaling (a child without any scales
    // proportionally).
    void setLocks(QWidget* child, AnchorLayout::Locks locks);
    AnchorLayout::Locks locks(const QWidget* child) const;

    // Records every child as it stands now, with the panel's own size as the design size.
    // Taken once; later calls change nothing.
    void recordDesign();
    bool designRecorded() const { return viewHeight_ > 0; }
    // Places every recorded child for the panel's present size; nothing before the design
    // is recorded. Runs on every change of size.
    void Resize();

  protected:
    // The text size of a child at design, in whole points (0: it has none, or keeps the
    // system's). Labels, text fields and areas answer their font's size truncated, the
    // scrolling and digit labels their own whole-point sizes; subclasses may add kinds.
    virtual int designTextSize(QWidget* child) const;
    // Gives a child the text size `size` (the design size times the height ratio); labels,
    // fields and areas take it as it is, the scrolling and digit labels truncated.
    virtual void applyTextSize(QWidget* child, double size);
    // After a resize has placed every child.
    virtual void Resized() {}

    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Record {
        QWidget* child;
        int left, top, width, height, textSize;
    };
    std::vector<Record> records_;
    std::vector<std::pair<const QWidget*, AnchorLayout::Locks>> locks_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
};
