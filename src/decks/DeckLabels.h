#pragma once
// Plain stand-ins of the deck's text controls. Every one draws its text as plain text, so a
// tag or file name that looks like markup shows as typed. ZuMonoLabel is a clock label of
// fixed-pitch digits, ZuTextScroll one line of a track's texts.
#include <QColor>
#include <QString>
#include <QWidget>

namespace decks {

class ZuMonoLabel : public QWidget {
    Q_OBJECT
  public:
    explicit ZuMonoLabel(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    int textSize = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool useGlobalColor = false;

  signals:
    void MouseDown(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString text_;
};

class ZuTextScroll : public QWidget {
    Q_OBJECT
  public:
    explicit ZuTextScroll(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    bool bold = false;
    bool small = false;
    QColor textcolor{0xB2, 0xB7, 0xC2};

  signals:
    void MouseDown(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString text_;
};

}  // namespace decks
