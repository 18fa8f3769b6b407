#pragma once
// The skinned command button, drawn simply for now: its frame, its caption (left-aligned when
// captionOnLeft) and, while `value` is on, a lit frame. It keeps the settings the windows give
// it (icon name, caption flags, toggle value) and raises its mouse events as signals.
#include <QString>
#include <QWidget>

namespace ZuButtonMod {

class ZuButton : public QWidget {
    Q_OBJECT
  public:
    explicit ZuButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool value() const { return value_; }
    void setValue(bool on);

    bool drawCaption = true;
    bool captionOnLeft = false;
    bool Bold = true;
    QString Font = QStringLiteral("SmallSystem");
    int FontSize = 0;
    QString pdf;  // the icon's resource name
    bool darkMode = false;
    bool drawIconFlipped = false;
    bool flipped = false;
    bool forceDraw = false;
    bool inverse = false;
    bool stealth = false;

  signals:
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();
    void MouseEnter();
    void MouseExit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString caption_;
    bool value_ = false;
};

}  // namespace ZuButtonMod
