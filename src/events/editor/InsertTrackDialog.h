#pragma once
// The Insert Track dialog: the operator drops one track on its well, from the program's own
// lists (a record number under our drag types), from a music application (its tracks' files)
// or from a file manager (a file path), resolved through the library and imported when they
// are not there yet. It floats above the other windows without blocking them, so the drag can
// come from the main window, and gives the record of the last drop that named a library
// track, or -1.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QMimeData;
class QPushButton;
class QUrl;
class TrackDropWell;

class InsertTrackDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit InsertTrackDialog(QWidget* parent = nullptr);

    // Shows the window with the title (empty: "Insert Track") until Continue or Cancel; the
    // chosen record after Continue, else -1.
    std::int64_t dialog(const QString& title);
    // Resets the window for a showing: no track, empty labels, Continue disabled.
    void reset(const QString& title);

    // A drop on the well; only the drag's first item counts.
    void ImageWell1_DropObject(const QMimeData& data);

    std::int64_t trackRec() const { return trackRec_; }
    QLabel* trackTitle() const { return trackTitle_; }
    QLabel* trackArtist() const { return trackArtist_; }
    QLabel* trackAlbum() const { return trackAlbum_; }
    QPushButton* OK() const { return OK_; }
    QPushButton* Cancel() const { return Cancel_; }

    void OK_Action();
    void Cancel_Action();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::int64_t resolvedRecord(const QMimeData& data);
    std::int64_t resolvedPath(const QUrl& url);
    void choose(std::int64_t record);

    QLabel* StaticText1_ = nullptr;
    QPushButton* OK_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    TrackDropWell* ImageWell1_ = nullptr;
    QLabel* trackTitle_ = nullptr;
    QLabel* trackArtist_ = nullptr;
    QLabel* trackAlbum_ = nullptr;
    std::int64_t trackRec_ = -1;
};
