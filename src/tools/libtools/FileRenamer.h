#pragma once
// The file renamer's window: a warning, the file-name format in use, Change Format..., and
// Rename, which renames the media files of every track in the main window's left list after
// their titles and artists under a progress sheet, and lists any problem in the report
// window. Return and Escape close the window without renaming; only the Rename button
// starts a run. One window at a time, destroyed on closing. Main thread.
#include <QDialog>

class QLabel;
class QPushButton;

class FileRenamer final : public QDialog {
  public:
    // The window, made when none is open.
    static FileRenamer& instance();
    static bool exists();
    // Sets the format label and shows the window modally; returns when it closes.
    void dialog();
    void updateFormat();
    void startRename();

    QLabel* info() const { return info_; }
    QPushButton* rename() const { return rename_; }
    QPushButton* cancel() const { return cancel_; }
    QLabel* format() const { return format_; }
    QPushButton* setFormat() const { return setFormat_; }

  private:
    explicit FileRenamer(QWidget* parent);

    QLabel* info_;
    QPushButton* rename_;
    QPushButton* cancel_;
    QLabel* format_;
    QPushButton* setFormat_;
};
