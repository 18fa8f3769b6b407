#pragma once
// The tag import window: which metadata fields are read again from the media files of the
// tracks in the main window's left list, and whether only its selected tracks are. The two
// slow fields (bitrate, duration) start clear and warn when ticked; the others start
// ticked. The window only collects the choices: Process hides it with `go` set, and the
// import runs through the installed import step while the boxes can still be read. A new
// window for every use. Main thread.
#include <QDialog>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class tagImport final : public QDialog {
  public:
    // The window, made when none is open.
    static tagImport& instance();
    static bool exists();
    // Clears `go`, shows the window modally, runs the import when Process left it, closes it.
    void dialog();
    // The import step `dialog` runs after Process (the tag re-import); none does nothing.
    static void setProcessTracks(std::function<void(tagImport&)> run);

    bool go = false;

    QPushButton* Process() const { return process_; }
    QPushButton* Cancel() const { return cancel_; }
    QLabel* dialogDescription() const { return description_; }
    QCheckBox* titleTag() const { return box(0); }
    QCheckBox* artistTag() const { return box(1); }
    QCheckBox* albumTag() const { return box(2); }
    QCheckBox* GenreTag() const { return box(3); }
    QCheckBox* yearTag() const { return box(4); }
    QCheckBox* commentsTag() const { return box(5); }
    QCheckBox* volumeTag() const { return box(6); }
    QCheckBox* bpmTag() const { return box(7); }
    QCheckBox* composerTag() const { return box(8); }
    QCheckBox* lyricistTag() const { return box(9); }
    QCheckBox* publisherTag() const { return box(10); }
    QCheckBox* recordIDTag() const { return box(11); }
    QCheckBox* bitrateTag() const { return box(12); }
    QCheckBox* EndTime() const { return box(13); }
    QCheckBox* onlySelected() const { return onlySelected_; }

    // The description for the state of `onlySelected`.
    static QString descriptionFor(bool onlySelected);

  private:
    tagImport();
    QCheckBox* box(int i) const { return boxes_[i]; }
    void warnWhenTicked(QCheckBox* box);

    QPushButton* process_;
    QPushButton* cancel_;
    QLabel* description_;
    QCheckBox* boxes_[14];
    QCheckBox* onlySelected_;
    QFrame* separator_;
};
