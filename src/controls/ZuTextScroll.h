#pragma once
// A one-line label that crawls a text too wide for it: after each new text it rests 4 s,
// moves the text left one pixel every 3 ticks until one pixel past its end, rests 2 s and
// jumps back to the start. The label owns no timer: the main loop calls scrollUpdate at
// most once a tick, and the label paces itself. The text is measured once, at the first
// paint after it was set. A press on a text that does not fit takes the drag that follows,
// which slides the text by hand (and the crawl resumes from there 4 s later); a text that
// fits declines the press, which goes on to the control behind. The label takes the theme's
// foreground colour when it first shows and at every theme change.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "controls/SkinColor.h"

class ZuTextScroll : public QWidget, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuTextScroll(QWidget* parent = nullptr);
    ~ZuTextScroll() override;

    QString text() const { return mytext; }
    // Restarts the cycle: offset 0, a 4 s rest, measured again at the next paint (also for
    // the same text).
    void setText(const QString& text);
    // One step of the crawl.
    void scrollUpdate();
    // The theme changed: the text takes the foreground colour.
    void PerformAction() override;

    bool bold = false;
    QColor textcolor{0xB2, 0xB7, 0xC2};
    QString textfont;  // "System", "SmallSystem" or a font family
    int textsize = 0;  // points; 0 for the font's own size
    bool useWindowOffset = false;

    // The state of the crawl.
    int scrollpos = 0;
    bool scrollOn = false;
    std::int64_t scrollticks = 0;
    int textWidth = 0;
    int textHeight = 0;  // the baseline, once measured

  signals:
    void MouseDown(int x, int y);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  public:
    // The font the text is drawn in (also the font of a drag's picture of it).
    QFont labelFont() const;

  private:
    void measure(const QFont& font);
    QFont fittedToHeight(QFont font) const;

    QString mytext;
    bool reEvaluateScroll = false;
    int mouseDelta = 0;
    bool colourReceiver_ = false;
};
