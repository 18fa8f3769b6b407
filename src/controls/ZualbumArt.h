#pragma once
// The artwork view, drawn simply for now: its picture stretched over it, or a frame while it
// has none. `myLeft`.. `myHeight` are the frame it returns to after sliding in.
#include <QPixmap>
#include <QWidget>
#include <cstdint>

class ZualbumArt : public QWidget {
    Q_OBJECT
  public:
    explicit ZualbumArt(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // The picture shown; null while there is none.
    const QPixmap& pic() const { return picture_; }

    int myLeft = 0;
    int myTop = 0;
    int myWidth = 0;
    int myHeight = 0;
    int percent = 0;
    std::int64_t record = 0;
    std::int64_t recordDisplayed = 0;
    int status = 0;
    bool picAvailable = false;
    bool updating = false;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};
