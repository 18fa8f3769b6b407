#pragma once
// The download of a playlist row whose item is on a server (an http file that is no stream,
// a feed, an ftp or sftp address): the cueing hands the row over and goes on, the job
// resolves a feed to its newest item and fetches it off the main thread, and when it ends the
// record's path is the downloaded file. A finished file becomes the track of the same row
// (tags read, the URL events' category) and the row is cued again; a failed one is reported
// and the row, now pointing at a file that is not there, is passed over as missing. One row
// downloads at a time; a row cued while another downloads replaces it. Main thread.
#include <QString>
#include <cstdint>

class form1;

namespace onair {

class CueRowDownload {
  public:
    // The download slot, apart from the URL events' own.
    static constexpr int kSlot = 6;

    explicit CueRowDownload(form1& window) : w_(window) {}

    // The row waits for its item: a download of it runs, or one starts now. False when the
    // program has no downloads (the address is opened as it stands).
    bool downloadRow(std::int64_t record, const QString& url);

  private:
    void finished(std::int64_t record, const QString& url, const QString& fetched,
                  const QString& error);

    form1& w_;
    std::int64_t record_ = 0;
    QString url_;
};

}  // namespace onair
