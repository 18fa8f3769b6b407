/*
 * Builds a caption label at run time for a given owner and sets the look that captions share.
 */
#include "editor/stext.h"

#include <QApplication>
#include <algorithm>

#include "core/TR.h"

namespace editor {

void stext::captionStyle(QLabel* label) {
    QFont font = QApplication::font();
    // A 13 point font gives 11; one sized in pixels reports -1 and gets 6.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 11.0 / 13.0));
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #6C6C6C;"));
}

stext::stext(QWidget* owner) : LabelArrayMember(29, owningWindow(owner)) {
    setText(TR::TRFileLocation());
    // Element 29 as the layout makes it: at 46, 154 on the File page, 110 by 20.
    const QWidget* window = owner->window();
    // The owner's offset is taken off: an owner at 10, 20 gives 36, 134.
    const QPoint origin = owner == window ? QPoint() : owner->mapTo(window, QPoint());
    setGeometry(46 - origin.x(), 154 - origin.y(), 110, 20);
    captionStyle(this);
    setIndex(0);
}

}  // namespace editor
