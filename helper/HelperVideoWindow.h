#pragma once
// The helper's own video window: the movie player's picture view in a top-level window that
// follows the program's size modes (0 normal, 1 half, 2 double, 3 full screen letterbox,
// 4 fixed window, 5 no change, 6 full screen stretch, 7 full screen zoom and crop) and open
// mode (1 always open, 2 always closed, 3 open when a video plays; 0 none chosen yet, taken
// as 3). It reports its moves and sizes, and a close by the user, through `report`.
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>

class VideoView;

class HelperVideoWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelperVideoWindow(QWidget* parent = nullptr);

    VideoView* view() const { return view_; }

    // The natural picture size of the open item; an invalid size when it has no video.
    void setVideoSize(QSize size);
    bool hasVideo() const { return video_.width() > 1 && video_.height() > 1; }
    void setOpenMode(std::int64_t mode) { openMode_ = mode; }
    std::int64_t openMode() const { return openMode_; }
    int sizeMode() const { return mode_; }

    // Applies a size mode; width and height matter to mode 4 only.
    void applySize(int mode, std::int64_t width, std::int64_t height);
    // Shows the window with its top-left corner at left, top (windowed modes), unless the
    // open mode keeps it closed.
    void showAt(std::int64_t left, std::int64_t top);
    // A video item starts playing: the window opens by itself unless the open mode is
    // always closed or the program hid it since the item was opened.
    void videoStarted();
    // The program hides the window ("hide"), or keeps it up without a picture ("hidePlayer").
    void hideWindow();
    void hidePlayer();
    // A new item was opened: the picture comes back and a new video may open the window.
    void itemOpened();

    // Where the picture goes inside the window for a mode, window size and video size.
    static QRect viewRect(int mode, QSize window, QSize video);

  signals:
    // "windowMoved" (left, top), "windowResized" (width, height), "windowHidden".
    void report(const QString& word, std::int64_t a, std::int64_t b);

  protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QSize baseSize() const;
    void setFullScreenChrome(bool on);
    void placeView();
    void reportSize();
    void reportPosition();

    VideoView* view_;
    QSize video_;
    int mode_ = 0;
    std::int64_t openMode_ = 0;
    bool hiddenByProgram_ = false;
    QSize reportedSize_;
    QPoint reportedPos_{-99999, -99999};
};
