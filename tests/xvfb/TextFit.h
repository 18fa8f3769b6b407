#pragma once
// The texts of a window that its controls cut, as the window draws them in the desktop's
// font: a label's text wider than its box (or, wrapped, taller), a button's or a check box's
// caption wider than the room its style leaves inside it, a tab's title wider than the room
// inside its tab, a drawn push button's caption cut behind "...", the hint an empty text field
// or pop-up menu shows (its placeholder) wider than its text room. The room is what shows of
// the box: a part that lies past the edge of its window (or of a panel it sits on) is cut
// away with it. Hidden controls, controls wholly out of sight and empty texts are passed over;
// rich text is measured as its plain words.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>
#include <vector>

#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"

namespace textfit {

struct Cut {
    QString control;  // its class and object name
    QString text;
    int needed = 0;  // px, wide (or high, for a wrapped text)
    int room = 0;
};

inline QString nameOf(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

inline QString plainText(const QLabel* label) {
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// What its window shows of `room` (in the control's own pixels): inside every panel
// the control sits on, up to the window itself.
inline QRect shownRoom(const QWidget* control, QRect room) {
    for (const QWidget* panel = control->parentWidget(); panel && !room.isEmpty();
         panel = panel->isWindow() ? nullptr : panel->parentWidget()) {
        const QRect onPanel(control->mapTo(panel, room.topLeft()), room.size());
        const QRect shown = onPanel & panel->rect();
        room = QRect(control->mapFrom(panel, shown.topLeft()), shown.size());
    }
    return room;
}

inline void labelCut(const QLabel* label, std::vector<Cut>& cuts) {
    const QString text = plainText(label);
    if (text.trimmed().isEmpty() || !label->pixmap().isNull()) return;
    const QRect room =
        shownRoom(label, label->contentsRect().adjusted(label->margin(), label->margin(),
                                                        -label->margin(), -label->margin()));
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        if (needed.height() > room.height() || needed.width() > room.width())
            cuts.push_back({nameOf(label), text, needed.height(), room.height()});
        return;
    }
    const int needed =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), int(label->alignment()), text).width();
    if (needed > room.width()) cuts.push_back({nameOf(label), text, needed, room.width()});
}

inline void buttonCut(const QAbstractButton* button, std::vector<Cut>& cuts) {
    QString text = button->text();
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
    if (text.trimmed().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
    int room =
        shownRoom(button, button->style()->subElementRect(contents, &option, button)).width();
    if (!button->icon().isNull()) room -= button->iconSize().width() + 4;
    const int needed = button->fontMetrics().horizontalAdvance(text);
    if (needed > room) cuts.push_back({nameOf(button), text, needed, room});
}

inline void tabCuts(const QTabBar* bar, std::vector<Cut>& cuts) {
    for (int i = 0; i < bar->count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(bar);
        option.rect = bar->tabRect(i);
        option.text = bar->tabText(i);
        option.shape = bar->shape();
        option.documentMode = bar->documentMode();
        const QRect room =
            shownRoom(bar, bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar));
        QString text = option.text;
        text.replace(QLatin1String("&&"), QLatin1String("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
        const int needed = bar->fontMetrics().horizontalAdvance(text);
        if (needed > room.width())
            cuts.push_back(
                {nameOf(bar) + QStringLiteral(" tab %1").arg(i), text, needed, room.width()});
    }
}

// A drawn push button shows its whole caption, not one cut behind "...".
inline void drawnButtonCut(const ZuPushButton* button, std::vector<Cut>& cuts) {
    if (!button->showsDrawn() || button->Caption().trimmed().isEmpty()) return;
    const QString drawn = button->b1()->fittedCaption();
    if (drawn != button->Caption())
        cuts.push_back({nameOf(button), button->Caption(),
                        button->b1()->widthToFit(button->Caption()), button->b1()->width()});
}

// The hint of an empty field: the toolkit draws it in the field's contents less its text
// margins and 2 px a side, and cuts it behind "..." where it is wider.
inline void placeholderCut(const QLineEdit* field, std::vector<Cut>& cuts) {
    const QString hint = field->placeholderText();
    if (hint.trimmed().isEmpty() || !field->text().isEmpty()) return;
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const int room =
        shownRoom(field, contents.marginsRemoved(field->textMargins()).adjusted(2, 0, -2, 0))
            .width();
    const int needed = field->fontMetrics().horizontalAdvance(hint);
    if (needed > room) cuts.push_back({nameOf(field), hint, needed, room});
}

// The hint of a pop-up menu with no row chosen, in its edit field.
inline void placeholderCut(const QComboBox* menu, std::vector<Cut>& cuts) {
    const QString hint = menu->placeholderText();
    if (hint.trimmed().isEmpty() || menu->currentIndex() >= 0 || menu->isEditable()) return;
    QStyleOptionComboBox option;
    option.initFrom(menu);
    option.editable = false;
    option.frame = menu->hasFrame();
    const QRect field = menu->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, menu);
    const int room = shownRoom(menu, field).width();
    const int needed = menu->fontMetrics().horizontalAdvance(hint);
    if (needed > room) cuts.push_back({nameOf(menu), hint, needed, room});
}

// The texts of a list's column as the list draws them (its shown text of each cell) that
// the column cuts behind "...".
inline std::vector<Cut> columnCuts(const ZuListBox& list, int column) {
    std::vector<Cut> cuts;
    const QFontMetrics metrics(list.font());
    const int room = list.columnWidth(column) - list.ColumnAlignmentOffset(column) - 4;
    for (int row = 0; row < list.RowCount(); ++row) {
        QString text = list.Cell(row, column);
        if (list.CellShownText) text = list.CellShownText(row, column, text);
        if (text.isEmpty()) continue;
        const int needed = metrics.horizontalAdvance(text);
        if (needed > room)
            cuts.push_back(
                {nameOf(&list) + QStringLiteral(" column %1").arg(column), text, needed, room});
    }
    return cuts;
}

// Every text of the window's shown controls (the window itself among them) that its control
// cuts.
inline std::vector<Cut> cutTexts(const QWidget* window) {
    std::vector<Cut> cuts;
    QList<const QWidget*> controls{window};
    // A control wholly past its window's edge waits out of sight, as a control hidden does
    // (the note's lower half below its single view, the wait sheet's Cancel when the sheet
    // is shown without it).
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (child->isVisibleTo(window) && !shownRoom(child, child->rect()).isEmpty())
            controls << child;
    for (const QWidget* control : controls) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) labelCut(label, cuts);
        if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QCheckBox*>(control) ||
            qobject_cast<const QRadioButton*>(control))
            buttonCut(static_cast<const QAbstractButton*>(control), cuts);
        if (const auto* bar = qobject_cast<const QTabBar*>(control)) tabCuts(bar, cuts);
        if (const auto* drawn = qobject_cast<const ZuPushButton*>(control))
            drawnButtonCut(drawn, cuts);
        if (const auto* field = qobject_cast<const QLineEdit*>(control))
            placeholderCut(field, cuts);
        if (const auto* menu = qobject_cast<const QComboBox*>(control)) placeholderCut(menu, cuts);
    }
    return cuts;
}

// Each cut text of the window said as a failed check of the probe, or one check that says
// every text is whole.
template <class Check>
void checkWhole(const QWidget* window, const QString& name, Check check) {
    const std::vector<Cut> cuts = cutTexts(window);
    for (const Cut& cut : cuts)
        check(false,
              QStringLiteral("%1: %2 cuts \"%3\": it needs %4 px of its %5 (the window %6 x %7)")
                  .arg(name, cut.control, cut.text)
                  .arg(cut.needed)
                  .arg(cut.room)
                  .arg(window->width())
                  .arg(window->height()));
    if (cuts.empty()) check(true, name + QStringLiteral(": every text whole"));
}

}  // namespace textfit
