#pragma once
// The play queue as the on-air code sees it: rows numbered from 1, each with a record number
// (above 0 a library record, -1 a break row, -3 a marker row) and its meta texts, the cue
// position (the row on air, 0 when the track on air is not a row of the queue), the total
// playing time of the rows below the cue position and the first row shown.
//
// The playlist pane's list implements it once it exists; until then the window keeps an
// InMemoryPlaylistQueue, which tests fill as well.
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class PlaylistQueue {
  public:
    virtual ~PlaylistQueue() = default;

    virtual int rowCount() const = 0;
    // 0 for a row outside 1..rowCount().
    virtual std::int64_t rowRecord(int row) const = 0;
    // The row's meta value under the key ("serialtrigger", ...); empty when it has none.
    virtual QString rowMeta(int row, const QString& key) const = 0;

    virtual int cueOffset() const = 0;
    virtual void setCueOffset(int row) = 0;

    virtual double lengthInSeconds() const = 0;
    virtual void setLengthInSeconds(double seconds) = 0;
    // The first row shown, counted from the cue position.
    virtual int scrollPosition() const = 0;
    virtual void setScrollPosition(int rows) = 0;

    // Recomputes lengthInSeconds from the rows below the cue position.
    virtual void calculateTotalListTime() = 0;
    // Redraws the list (which also writes the coming-up output).
    virtual void draw() = 0;

    // ---- The whole row list, for the playlist backup ----
    // The row's record and meta text as stored (meta: key TAB value CR lines; a marker row's
    // label). The stored record of the cue row may differ from the record on air.
    virtual std::int64_t storedRecord(int row) const { return rowRecord(row); }
    virtual QString rowMetaText(int /*row*/) const { return {}; }
    // Replaces every row by `records` with their meta texts (one per record) and puts the
    // cue position at `cueOffset`; recomputes the total time and redraws. A queue that
    // cannot be replaced throws, so that a restore never fails unseen.
    virtual void replaceRows(const std::vector<std::int64_t>& records,
                             const std::vector<QString>& metaTexts, int cueOffset);

    // The record n rows below the cue position (0 the row on air); 0 outside the queue.
    std::int64_t CuedRecord(int n) const {
        const int row = cueOffset() + n;
        return row >= 1 && row <= rowCount() ? rowRecord(row) : 0;
    }
    // Rows below the cue position.
    int cueCount() const {
        const int below = rowCount() - cueOffset();
        return below > 0 ? below : 0;
    }
};

// Rows held in memory: the window's queue until the playlist pane provides one, and the
// queue of the on-air tests.
class InMemoryPlaylistQueue final : public PlaylistQueue {
  public:
    struct Row {
        std::int64_t record = 0;
        QHash<QString, QString> meta;  // keys kept in lower case
        QString metaText;              // as stored, when the row came with one
    };

    void append(std::int64_t record, const QHash<QString, QString>& meta = {});
    void clear();
    const std::vector<Row>& rows() const { return rows_; }
    // How often the list was redrawn and its total time recalculated.
    int drawCount() const { return draws_; }
    int totalTimeCount() const { return totals_; }

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    std::int64_t rowRecord(int row) const override;
    QString rowMeta(int row, const QString& key) const override;
    int cueOffset() const override { return cueOffset_; }
    void setCueOffset(int row) override { cueOffset_ = row; }
    double lengthInSeconds() const override { return length_; }
    void setLengthInSeconds(double seconds) override { length_ = seconds; }
    int scrollPosition() const override { return scroll_; }
    void setScrollPosition(int rows) override { scroll_ = rows; }
    void calculateTotalListTime() override { ++totals_; }
    void draw() override { ++draws_; }
    QString rowMetaText(int row) const override;
    void replaceRows(const std::vector<std::int64_t>& records,
                     const std::vector<QString>& metaTexts, int cueOffset) override;

  private:
    std::vector<Row> rows_;
    int cueOffset_ = 0;
    double length_ = 0.0;
    int scroll_ = 0;
    int draws_ = 0;
    int totals_ = 0;
};
