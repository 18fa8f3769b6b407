#pragma once
// What a write of a record's values into its file's Kelvara tag came to, and the one line the
// operator is told of a tag that did not reach its file. Every save that writes tags tells it
// the same way: the track editor's single save, the tag writer that the multi-track save and
// the category edits queue for, and File > Update Kelvara Tags.
#include <QString>

struct TagWriteResult {
    enum class Outcome {
        NothingToWrite,  // a stream, a missing file, a record that is gone
        Written,
        ReadOnly,  // a locked file or a read-only volume: nothing was tried
        Failed,    // the file system refused the tag (a full disk, no attributes, no side file)
    };
    Outcome outcome = Outcome::NothingToWrite;
    QString title;     // the record's title
    QString fileName;  // the name of the record's file
};

namespace tagwrite {

// The report window's line of a tag that did not reach its file; empty when it did, or when
// the record has no file to hold one.
QString unwrittenLine(const TagWriteResult& result);

// That line in the report window, when there is one. Main thread (the tag writer posts its
// lines there).
void tellUnwritten(const TagWriteResult& result);

}  // namespace tagwrite
