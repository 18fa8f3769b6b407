#pragma once
// The file facts a track list shows that only the media file can tell: its bit rate. A
// paint reads what the library has stored; a rate not stored yet is measured on the lists'
// worker thread (once per file in a run) and kept in the library, and the list that asked
// is repainted. Painting never opens a file. Main thread only.
#include <QString>
#include <cstdint>

class ZuList;

namespace ZuListFileFacts {

// The stored bit rate text of the record ("128 kbps"), empty while there is none. With
// `mayMeasure` an unknown rate of a local file is asked of the worker.
QString bitrate(ZuList& list, std::int64_t record, bool mayMeasure);

// Forgets which files were asked for, so that they are measured again. For tests.
void forgetAsked();

}  // namespace ZuListFileFacts
