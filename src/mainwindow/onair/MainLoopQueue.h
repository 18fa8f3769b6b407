#pragma once
// The play queue that the main loop and the cueing of a window work on: whatever queue the
// window holds at each call, so that a queue the window takes later is followed.
#include "mainwindow/transitions/PlaylistQueue.h"

class form1;

namespace onair {

class WindowQueue final : public PlaylistQueue {
  public:
    explicit WindowQueue(form1& window) : w_(window) {}

    int rowCount() const override;
    std::int64_t rowRecord(int row) const override;
    QString rowMeta(int row, const QString& key) const override;
    int cueOffset() const override;
    void setCueOffset(int row) override;
    double lengthInSeconds() const override;
    void setLengthInSeconds(double seconds) override;
    int scrollPosition() const override;
    void setScrollPosition(int rows) override;
    void calculateTotalListTime() override;
    void draw() override;
    std::int64_t storedRecord(int row) const override;
    QString rowMetaText(int row) const override;
    void replaceRows(const std::vector<std::int64_t>& records,
                     const std::vector<QString>& metaTexts, int cueOffset) override;

  private:
    PlaylistQueue& q() const;
    form1& w_;
};

}  // namespace onair
