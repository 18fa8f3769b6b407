#pragma once
// The multi-track save: the fields whose change boxes are ticked, written to every record of
// the selection and to nothing else. The values are read and checked before the first record
// is touched (an intro that cannot be saved stops the save before anything is written); a
// record removed, or given to another file, since the editor was opened is left alone; the
// records are written twenty at a time between turns of the event loop, so playback, the wait
// window's Cancel and the rest of the program go on meanwhile. Cancel, or an error part-way,
// ends the run with the library marked changed for what was written and a line in the report
// window that says how many records were written and which were not. Tags are queued for the
// tag writer only for records that changed. Main thread.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class edit1;
class zuDb;

class MultiTrackSave final : public QObject {
  public:
    explicit MultiTrackSave(edit1& editor);

    // saveMultiSelect_click: starts a save of the editor's selection, or tells the operator
    // that one is still running.
    void start();
    bool running() const { return processing_; }

    // Of the last run, for the report and the tests.
    std::size_t written() const { return written_; }
    const std::vector<std::int64_t>& skipped() const { return skipped_; }

    static constexpr std::size_t kChunk = 20;

  private:
    using Write = std::function<void(zuDb&, std::int64_t)>;
    // The writes of the ticked boxes, in the table's order; false (with the operator told)
    // when the values cannot be saved.
    bool prepare();
    void nextChunk();
    void finish(const QString& problem);
    bool unchangedSinceLoad(std::size_t index) const;

    edit1& e_;
    bool processing_ = false;
    std::vector<Write> writes_;
    bool categoriesTicked_ = false;
    std::vector<std::int64_t> records_;
    std::vector<std::size_t> positions_;  // each record's place in the editor's selection
    std::size_t next_ = 0;
    std::size_t written_ = 0;
    std::vector<std::int64_t> skipped_;
    std::vector<std::int64_t> done_;
};
