/*
 * Builds the preferences pages' common ground: controls placed in content coordinates, kept to
 * their edges when the page is resized, plus shared helpers for labels, fonts, widths and
 * settings. Each placed control is registered with the anchors, which every resize applies again.
 */
#include "preferences/PreferencePage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/SkinColor.h"
#include "controls/ZuBevelButton.h"
#include "core/encodedecode_settings.h"
#include "preferences/stext.h"

namespace prefs {

PreferencePage::PreferencePage(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // The controls' places are given for the content area's designed size.
    resize(kContentWidth, kContentHeight);
}

void PreferencePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anchors_.apply();
}

void PreferencePage::replace(QWidget* standIn, QWidget* control) {
    // Reparenting comes first because the geometry is relative to the parent; it also hides the
    // control, so visibility is set afterwards.
    control->setParent(standIn->parentWidget());
    control->setObjectName(standIn->objectName());
    control->setGeometry(standIn->geometry());
    anchors_.add(control, anchors_.locks(standIn));
    // isHidden tells an explicit hide; isVisible would also be false while the window is not yet
    // shown.
    control->setVisible(!standIn->isHidden());
    delete standIn;
}

QPoint PreferencePage::offsetOf(const QWidget* parent) const {
    QPoint offset;
    // Sums the positions from the container up to this page, which itself adds nothing. For a
    // container at (10, 20), a control given at (30, 50) lands at (20, 30) inside it.
    for (const QWidget* w = parent; w && w != this; w = w->parentWidget()) offset += w->pos();
    return offset;
}

QLabel* makeStext(PreferencePage& page, int index, const QString& text, QRect place) {
    auto* label = new stext(index, &page);
    page.place(label, place);
    label->setText(text);
    return label;
}

QString toolTipLines(QString text) {
    // Pairs go first; otherwise each would end as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\r', u'\n');
}

QFont smallSystemFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    const QFont normal = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A font sized in pixels reports -1 points. The fallback is two points under the normal font
    // but at least 7: 10 gives 8, 8 gives 7.
    if (font.pointSizeF() <= 0 || font.pointSizeF() >= normal.pointSizeF())
        font.setPointSizeF(std::max(normal.pointSizeF() - 2.0, 7.0));
    return font;
}

namespace {
const char* const kDisabledMark = "kelvaraDisabledLabel";
}

void setLabelActive(QLabel* label, bool active) {
    if (!label) return;
    QPalette palette = label->palette();
    // The normal colour is the theme's own text colour (black on a light theme).
    const QColor colour = active ? label->parentWidget()->palette().color(QPalette::WindowText)
                                 : QColor::fromRgb(SkinColor::disabledLabelColor());
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // The state is kept as a property, so labelShowsDisabled does not depend on comparing colours.
    label->setProperty(kDisabledMark, !active);
}

bool labelShowsDisabled(const QLabel* label) {
    return label && label->property(kDisabledMark).toBool();
}

void fitToCaptions(QWidget* root, const QStringList& keep) {
    const auto widen = [](QWidget* control, const QString& text, int margin) {
        const int width = control->fontMetrics().horizontalAdvance(text);
        if (control->width() < width + margin) control->resize(width + margin, control->height());
    };
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (keep.contains(control->objectName())) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // A bevel button is drawn without the push button's rounded ends: a smaller margin.
            if (qobject_cast<ZuBevelButton*>(button))
                widen(button, button->text(), 10);
            else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) ||
                     qobject_cast<QPushButton*>(button))
                widen(button, button->text(), 20);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            // The measured width is that of a single line, so wrapped and multi-line labels are
            // left out.
            if (!label->wordWrap() && !label->text().contains(u'\n'))
                widen(label, label->text(), 0);
        }
    }
}

QString stored(SettingsIds::Id id) { return encodedecode::resRead(id); }

void store(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, QFileInfo(), true);
}

int numberIn(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The fraction is cut towards zero: "2.9" gives 2. The decimal sign must be a point; "2,5" is
    // unreadable and gives 0.
    return ok ? static_cast<int>(value) : 0;
}

}  // namespace prefs
