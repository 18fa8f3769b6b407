#pragma once
// The import of a library export file, in two parts. `read` checks the file's bytes and cuts
// them into rows of fields; it touches nothing and runs on any thread. The run then replaces
// the library with the rows on the main thread a slice at a time: `begin` empties the library
// (from there on the old library is gone), each `step` stores as many rows as fit in its time,
// so that the caller can let the main loop run between steps, `finish` re-sorts the library
// and marks it changed, `addCategories` puts the records' categories in the category list,
// and `end` closes the replacement.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

#include "library/zuDbData.h"

class zuDb;

class LibraryImportRun {
  public:
    using Index = zuDbData::Index;

    // Why a file is not imported.
    enum class Refusal {
        None,
        NativeFile,  // one of its first four lines begins with "D**": a library database
        CutOff,      // it stops inside its last row: no line end, fewer fields than the header
        NoText,      // it is empty or holds NUL bytes
        Unreadable,  // it could not be opened to be read
    };
    struct Rows {
        Refusal refusal = Refusal::None;
        // Each row's fields, 40 of them at least; a row that lacks the 41st is `short`.
        std::vector<QStringList> rows;
        std::vector<bool> complete;
    };
    static Rows read(const QByteArray& bytes);
    // The operator's words for a refusal.
    static QString message(Refusal refusal);

    LibraryImportRun(zuDb& db, Rows rows);

    // Empties the library and the hot-key table for the file's rows.
    void begin(QHash<QString, Index>& hotkeys);
    // Stores the next rows until `budget` has passed; true once every row is stored.
    bool step(QHash<QString, Index>& hotkeys, std::chrono::milliseconds budget);
    // The stored orders rebuilt and the library marked changed; `end` then clears the flag
    // that holds the library's other work off while it is replaced.
    void finish();
    // Adds to the library's category list each category that a stored record names and the
    // list lacks: the rows write the records' categories as they stand, and a category the
    // list lacks is found by no rotation, chooser or category window.
    void addCategories();
    void end();

    // The last record made, the rows stored so far and in all.
    Index lastRecord() const { return lastRecord_; }
    std::size_t stored() const { return next_; }
    std::size_t total() const { return rows_.rows.size(); }
    // "Missing colums for 'title/artist'" for each row that lacked fields.
    const QStringList& shortRows() const { return shortRows_; }
    const zuDb& library() const { return db_; }

  private:
    void store(const QStringList& fields, bool complete, QHash<QString, Index>& hotkeys);

    zuDb& db_;
    Rows rows_;
    std::size_t next_ = 0;
    Index lastRecord_ = 0;
    QStringList shortRows_;
};
