#pragma once
// A well that holds one picture file chosen by the operator: dropped on it, or picked in a
// file dialog after a click. It shows the picture stretched into a rounded frame with a small
// red remove badge at its top left, or a dark "Drop or Click" pill when empty. The chosen file
// is kept in the numbered setting `preferencesKey` (its colon path, or "none" when empty) and
// restored by open(). Main thread only.
#include <QFileInfo>
#include <QImage>
#include <QWidget>

class ZuImageWell : public QWidget {
    Q_OBJECT
  public:
    explicit ZuImageWell(QWidget* parent = nullptr);

    // Shown while the setting has never been written.
    QFileInfo exampleFile;
    // The numbered setting that keeps the chosen file.
    std::int64_t preferencesKey = 0;

    // Restores the file from the setting (after the owner set the key and example file).
    void open();

    // The chosen file; empty for none. A file that has gone stays chosen (the badge shows)
    // but draws no picture and stores "none".
    const QFileInfo& imageFile() const { return myImageFile_; }
    bool hasImageFile() const { return hasFile_; }
    void setImageFile(const QFileInfo& file);
    void clearImageFile();
    const QImage& image() const { return myImage_; }

  protected:
    // The removal question (true: remove) and the file dialog (empty: cancelled); tests
    // answer in their place.
    virtual bool askRemove();
    virtual QString chooseFile();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void assign(const QFileInfo& file, bool present);
    void DropOrClickText(QPainter& g, bool hasImage) const;

    QFileInfo myImageFile_;
    bool hasFile_ = false;
    QImage myImage_;
};
