#pragma once
// A short text, usually a clock such as "12:34", drawn so that its digits sit at a fixed
// pitch: every digit is centred in a cell as wide as the widest digit, a colon keeps its own
// width and is lifted by an eighteenth of the baseline, any other character keeps its own
// width. A running clock therefore never shifts sideways. The widest digit is measured once
// per text size. With useGlobalColor the text follows the theme's foreground colour.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "controls/SkinColor.h"

class ZuMonoLabel : public QWidget, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuMonoLabel(QWidget* parent = nullptr);
    ~ZuMonoLabel() override;

    // Each assignment requests a repaint, also when the value stays the same.
    QString text() const { return mText; }
    void setText(const QString& text);
    int textSize() const { return mTextSize; }
    void setTextSize(int points);
    QColor textColor() const { return mTextColor; }
    void setTextColor(const QColor& colour);

    bool rightAlign = false;      // the text ends at the right edge
    bool useGlobalColor = false;  // the text colour follows the theme

    // The theme changed: with useGlobalColor the label takes the foreground colour.
    void PerformAction() override;

    // Where each character of the text is drawn with the label's font: x and baseline y,
    // and the start of its cell (the advance before it).
    struct Placed {
        QChar character;
        double x = 0;
        int y = 0;
        double cell = 0;
    };
    std::vector<Placed> layout();
    // The width the text takes (the final advance).
    double advance();
    // The pitch of the digits at the current text size, and the font the label draws in.
    int pitch();
    QFont labelFont() const;

  signals:
    void MouseDown(int x, int y);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString mText;
    QColor mTextColor{0x00, 0x00, 0x00};
    int mTextSize = 0;
    int lastTextSize = 0;
    double myTextWidth = 0;  // 0: not measured yet
    bool colourReceiver_ = false;
};
