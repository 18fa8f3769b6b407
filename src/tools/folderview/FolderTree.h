#pragma once
// The library's stored paths as the tree of the folder view: volumes (the first field of a
// colon path) and URL schemes at the top, then the folders and files below each folder
// prefix, computed on demand from one sorted snapshot of every record's path. A search
// keeps only the rows leading to matching paths, tested by the whole path, the file name or
// the folder part, case-sensitively. Main thread.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class zuDbData;

namespace folderview {

enum class Mode { Path, Filenames, Folders };
// "Filenames" and "Folders"; any other text (the empty one, "Filter List") is the path mode.
Mode modeOf(const QString& text);

// "://" for a URL, ":" otherwise.
QString separatorOf(const QString& text);

// A row of the tree: a folder (no record) with its folder prefix, or a file with its path.
struct Node {
    QString caption;
    QString path;       // a folder's prefix (ending with the separator) or a file's path
    QString record;     // the record number as text; empty for a folder
    bool open = false;  // a folder to open by itself
    bool isFile() const { return !record.isEmpty(); }
};

// Remembered open (true) or closed (false) folders, by folder prefix.
using Expanded = QHash<QString, bool>;

class PathSnapshot {
  public:
    // Takes the library's paths again when they changed since the last time; true then.
    bool refresh(const zuDbData& db);
    // The paths of records 1.. in order, for tests.
    void set(const QStringList& pathsByRecord);
    // Empties the entries of these records (removed from the library) and sorts again.
    void blank(const std::vector<std::int64_t>& records);

    // The top rows: every key in tree mode (open as remembered), the keys with a matching
    // path in search mode (all to be opened).
    std::vector<Node> topLevel(const QString& search, Mode mode, const Expanded& expanded) const;
    // The children of a tree folder; `every200` runs at each 200th position of the scan.
    std::vector<Node> children(const QString& prefix, const Expanded& expanded,
                               const std::function<void()>& every200 = {}) const;
    // The children of a filtered folder that lead to matches.
    std::vector<Node> filteredChildren(const QString& prefix, const QString& search, Mode mode,
                                       const std::function<void()>& every200 = {}) const;

    // The records a row stands for, names compared exactly: a file row's path itself; for a
    // folder prefix every path below it and the folder's own path without its last ":".
    std::vector<std::int64_t> recordsOf(const QString& key, bool folder) const;

    const QStringList& paths() const { return paths_; }
    const QStringList& records() const { return records_; }

  private:
    void sort();
    qsizetype scanStart(const QString& prefix) const;
    // Each path under `prefix` with its position, its next name below the prefix and the
    // prefix joined to that name.
    using Visit = std::function<void(qsizetype, const QString&, const QString&)>;
    void forEachUnder(const QString& prefix, const std::function<void()>& every200,
                      const Visit& visit) const;

    QStringList paths_{QString()};
    QStringList records_{QString()};
    std::int64_t lastMod_ = 0;  // the library's path writes when the snapshot was taken
    bool taken_ = false;
};

// "3 items (1 folder, 2 files)".
QString footerCaption(int folders, int files);

}  // namespace folderview
