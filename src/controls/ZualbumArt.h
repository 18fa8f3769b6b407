#pragma once
// The cover-art disc: the artwork of one library record cut to a circle in the middle of a
// disc filled with a blurred, colour-boosted wash of it, and while the track plays a progress
// ring around it (amber once past the segue point, red when stopped, no ring then). With
// "Show album artwork" off only the ring band is drawn, with the percentage inside.
//
// The view finds the artwork itself: given a record (`record`, then Update()), it reads the
// media file's artwork, or polls for a background thumbnail for up to 5 s. One loaded
// artwork is shared by all views, so the next track's artwork is taken over when it starts
// playing. `picAvailable` says whether `pic` is real cover art and not a generic placeholder.
// In the mixer layout the view slides in from the window's edge on new artwork. Main thread.
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

class ZualbumArt : public QWidget {
    Q_OBJECT
  public:
    enum PlayingStatus { Playing = 0, PastSegue = 1, Stopped = 2 };

    explicit ZualbumArt(QWidget* parent = nullptr);

    // Shows `picture` as the artwork of `newRecord`, or (no picture) loads the artwork of
    // `record` unless it is loaded. A `newRecord` of -1 keeps `record`.
    void Update(const QImage& picture, std::int64_t newRecord);
    // The artwork shown as a picture; a blank 250 x 250 picture while there is none.
    QPixmap pic() const { return QPixmap::fromImage(pic_); }
    const QImage& picImage() const { return pic_; }

    std::int64_t record = 0;
    std::int64_t recordDisplayed = 0;
    bool picAvailable = false;
    int status = Playing;
    double percent = 0;
    bool updating = false;
    // The home frame the view slides back to; myLeft 0: no slide-in.
    int myLeft = 0;
    int myTop = 0;
    int myWidth = 0;
    int myHeight = 0;
    // The next track's view hides beyond the right edge, the playing one beyond the left.
    bool nextTrackView = false;

    // Where the view gets its data; the defaults read the library and the tag reader.
    std::function<QString(std::int64_t record)> songFile;
    std::function<QImage(const QString& file)> artOf;
    std::function<QImage(const QString& file)> thumbnailOf;
    std::function<bool()> showArtwork;
    std::function<bool()> mixerShown;

    // True for the generic light grey picture the thumbnailer makes for a file without art.
    static bool looksLikeQuickLookMissingArtwork(const QImage& picture);
    // The mean hue, saturation and value of an area given in percent of the picture.
    static QColor getHSVaverageForArea(const QImage& picture, int x1, int y1, int x2, int y2);
    // The artwork cut square around its middle (reduced first when it is very large).
    static QImage squareArtwork(const QImage& picture);
    // Artwork taller than 5000 pixels is not drawn: a cleared 250 x 250 picture stands for it.
    static QImage drawableArtwork(const QImage& picture);
    // Forgets the artwork shared by the views. For tests.
    static void resetSharedCache();

    bool thumbnailPollRunning() const { return poll_.isActive(); }
    // The poll's step, also run by its timer every 100 ms.
    void pollThumbnail();
    // How many times the pictures of a paint were built (they are reused in between).
    int rebuildCount() const { return rebuilds_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void chooseArtwork(const QImage& picture, std::int64_t newRecord, QString& file);
    void startThumbnailPoll(const QString& file);
    void slideIn();
    bool needsRebuild(bool show) const;
    void rebuild(bool show);

    QImage pic_;
    QTimer poll_;
    QString pollFile_;
    std::int64_t pollRecord_ = 0;
    qint64 pollStart_ = 0;
    QImage paintPic_;
    QImage blur2_;
    std::int64_t lastPaintRec_ = -1;
    int lastPaintStatus_ = -1;
    bool lastShowArt_ = false;
    QSize builtSize_;
    int rebuilds_ = 0;
};
