#pragma once
// The Log Merge window: the operator drops a music log and a traffic log on its two fields,
// picks their text encoding, sees the weekday playlist the date in the log's name gives, and
// clicks Merge; the playlist is written whole into the data folder's "Playlists" (an existing
// playlist of that day is replaced, its type set to "TEXT"), the logs themselves are only
// read. One window at a time, shown modally by `showWindow`; closing discards it.
// Main thread.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class ZuFilePathTextField;

namespace logmerge {

class logMerge final : public QDialog {
  public:
    // File > Library Tools > Log Merge...: shows the window modally.
    static void showWindow();

    logMerge();
    ZuFilePathTextField* musicPath() const { return music_; }
    ZuFilePathTextField* trafficPath() const { return traffic_; }
    QComboBox* encoding() const { return encoding_; }
    QLabel* kelvaraName() const { return name_; }
    QPushButton* Merge() const { return merge_; }

    // Reads both logs, merges them and writes the playlist; true when it was written.
    bool MergeLogs();

  private:
    void pathChanged(ZuFilePathTextField* field);
    void updateName(ZuFilePathTextField* field);

    ZuFilePathTextField* music_;
    ZuFilePathTextField* traffic_;
    QComboBox* encoding_;
    QLabel* name_;
    QLabel* date_;  // says why a log name gives no playlist
    QPushButton* merge_;
};

}  // namespace logmerge
