#include "editor/stext.h"

#include <QApplication>
#include <stdexcept>

#include "core/TR.h"

namespace editor {

namespace {

const char* const kIndex = "stextIndex";

QWidget* owningWindow(QWidget* owner) {
    if (owner == nullptr) throw std::invalid_argument("a label of the array needs a window");
    return owner;
}

QFont smallBoldFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 11.0 / 13.0));
    font.setBold(true);
    return font;
}

}  // namespace

void stext::captionStyle(QLabel* label) {
    label->setFont(smallBoldFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #6C6C6C;"));
}

stext::stext(int index, QWidget* parent) : QLabel(parent) {
    setProperty(kIndex, index);
    setObjectName(QStringLiteral("stext"));
}

stext::stext(QWidget* owner) : QLabel(owningWindow(owner)) {
    setText(TR::TRFileLocation());
    // Element 29 as the layout makes it: at 46, 154 on the File page, 110 by 20.
    const QWidget* window = owner->window();
    const QPoint origin = owner == window ? QPoint() : owner->mapTo(window, QPoint());
    setGeometry(46 - origin.x(), 154 - origin.y(), 110, 20);
    captionStyle(this);
    setProperty(kIndex, 0);
    setObjectName(QStringLiteral("stext"));
}

int stext::index() const { return property(kIndex).toInt(); }

}  // namespace editor
