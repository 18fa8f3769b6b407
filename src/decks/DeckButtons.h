#pragma once
// Plain stand-ins of the skinned buttons a deck carries, until the themed controls exist:
// they paint a simple face and keep the properties the deck sets. ZuButton is the icon
// button (lit while its value is on); while pressed it repeats its drag event at the
// display rate, as the seek buttons need, and it reports every release, inside or not, so a
// held seek always ends. ZuPushButton is the captioned push button, MemButts one cue-memory
// button of a row.
#include <QString>
#include <QTimer>
#include <QWidget>

namespace decks {

class ZuButton : public QWidget {
    Q_OBJECT
  public:
    explicit ZuButton(QWidget* parent);

    bool value() const { return value_; }
    void setValue(bool on);
    // The icon's name ("iPlay"); the button draws it.
    QString pdf() const { return pdf_; }
    void setPdf(const QString& icon);
    QString caption;
    bool bold = false;
    // Draws only its icon's outline, so that what lies below shows through (the tap button
    // over the BPM readout).
    bool seeThrough = false;

  signals:
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void repeatDrag();

    bool value_ = false;
    QString pdf_;
    QTimer repeat_;
};

class ZuPushButton : public QWidget {
    Q_OBJECT
  public:
    explicit ZuPushButton(QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    bool bold = false;
    int textSize = 0;
    int captionTop = 0;
    bool toggles = false;
    bool V1Override = false;

  signals:
    void MouseDown(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString caption_;
};

class MemButts : public QWidget {
    Q_OBJECT
  public:
    MemButts(int index, QWidget* parent);

    const int index;
    bool value() const { return value_; }
    void setValue(bool on);
    QString pdf() const { return pdf_; }

  signals:
    void MouseDown(int index, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool value_ = false;
    QString pdf_ = QStringLiteral("iStop");
};

}  // namespace decks
