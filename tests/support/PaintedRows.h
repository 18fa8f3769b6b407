#pragma once
// What a track list showed at its latest paint: the record of its NEXT row (the first row
// after the cue point of a playlist) and its number of rows. A test that waits for the paint
// showing a change knows that the list was drawn again after it.
#include <QEvent>
#include <QObject>
#include <cstdint>

#include "controls/ZuList.h"
#include "support/WaitUntil.h"

class PaintedRows final : public QObject {
  public:
    explicit PaintedRows(ZuList& list) : list_(list) { list.installEventFilter(this); }
    ~PaintedRows() override { list_.removeEventFilter(this); }

    std::int64_t next = 0;
    int rows = 0;
    int paints = 0;

    // Waits until the list has gone half a second without a paint: a paint brings one more
    // 300 ms later, which would draw a change made meanwhile whoever made it.
    void waitQuiet() {
        for (int tries = 0; tries < 20; ++tries) {
            const int before = paints;
            waitUntil([] { return false; }, 500);
            if (paints == before) return;
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            next = list_.recordAt(list_.slotRow(1));
            rows = list_.listCount;
            ++paints;
        }
        return false;
    }

  private:
    ZuList& list_;
};
