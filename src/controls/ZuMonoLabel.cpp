/*
 * Places a text character by character and paints it from those places. The setters only store a
 * value and request a repaint; the measuring happens in layout, which paintEvent calls each time
 * and which takes the digit cell from pitch. The theme registration runs from the first showing to
 * the destructor.
 */
#include "controls/ZuMonoLabel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/InterfaceFont.h"
#include "core/CatchAll.h"

ZuMonoLabel::ZuMonoLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

ZuMonoLabel::~ZuMonoLabel() {
    // A label that was never shown was never registered.
    if (colourReceiver_) SkinColor::RemoveColorReceiver(this);
}

// Opening: the label follows the theme from its first showing on (registering recolours it
// at once when it uses the global colour).
void ZuMonoLabel::showEvent(QShowEvent*) {
    // Show events recur with each hiding and showing; the flag keeps the registration single.
    if (colourReceiver_) return;
    colourReceiver_ = true;
    catchAll("ZuMonoLabel.Open", [this] { SkinColor::AddColorReceiver(this); });
}

void ZuMonoLabel::PerformAction() {
    if (useGlobalColor) setTextColor(SkinColor::toQColor(SkinColor::GlobalForeColor()));
}

void ZuMonoLabel::setText(const QString& text) {
    mText = text;
    update();
}

void ZuMonoLabel::setTextSize(int points) {
    mTextSize = points;
    update();
}

void ZuMonoLabel::setTextColor(const QColor& colour) {
    mTextColor = colour;
    update();
}

QFont ZuMonoLabel::labelFont() const {
    return interfacefont::font(QStringLiteral("System"), mTextSize);
}

int ZuMonoLabel::pitch() {
    // The zero width forces the first measurement even at text size 0, where both sizes already
    // agree.
    if (myTextWidth == 0 || lastTextSize != mTextSize) {
        lastTextSize = mTextSize;
        const QFontMetricsF metrics(labelFont());
        myTextWidth = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            myTextWidth = std::max(myTextWidth, metrics.horizontalAdvance(QChar(digit)));
    }
    return static_cast<int>(myTextWidth);
}

std::vector<ZuMonoLabel::Placed> ZuMonoLabel::layout() {
    const QFontMetricsF metrics(labelFont());
    const int cell = pitch();
    const int baseline = static_cast<int>(metrics.height() / 1.5);
    std::vector<Placed> placed;
    double advance = 0;
    for (const QChar c : mText) {
        const double own = metrics.horizontalAdvance(c);
        if (c == QLatin1Char(':')) {
            // A font height of 27 gives baseline 18, and the colon is drawn at 17.
            placed.push_back({c, advance, static_cast<int>(baseline - baseline / 18.0), advance});
            advance += own;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // With a cell of 8, a digit 6 wide and an advance of 20, the digit is drawn at 21 and
            // the next cell starts at 28.
            placed.push_back({c, advance + cell / 2.0 - own / 2, baseline, advance});
            advance += cell;
        } else {
            placed.push_back({c, advance, baseline, advance});
            advance += own;
        }
    }
    if (rightAlign)
        for (Placed& p : placed) {
            // The shift needs the final advance, hence the second pass. A text wider than the
            // label gets a negative shift and loses its start, not its end.
            p.x += width() - advance;
            p.cell += width() - advance;
        }
    return placed;
}

double ZuMonoLabel::advance() {
    const QFontMetricsF metrics(labelFont());
    const int cell = pitch();
    double total = 0;
    // These widths must match the steps in layout, or right-aligned text and the reported width
    // would disagree.
    for (const QChar c : mText)
        total +=
            c >= QLatin1Char('0') && c <= QLatin1Char('9') ? cell : metrics.horizontalAdvance(c);
    return total;
}

void ZuMonoLabel::paintEvent(QPaintEvent*) {
    catchAll("ZuMonoLabel.Paint", [this] {
        if (mText.isEmpty()) return;
        QPainter g(this);
        g.setFont(labelFont());
        g.setPen(mTextColor);
        // Drawing the string whole would use the font's own advances and lose the fixed cells.
        for (const Placed& p : layout()) g.drawText(QPointF(p.x, p.y), QString(p.character));
    });
}

void ZuMonoLabel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuMonoLabel.MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
}
