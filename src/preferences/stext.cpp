#include "preferences/stext.h"

#include <QVariant>
#include <stdexcept>

#include "core/TR.h"

namespace prefs {

namespace {

const char* const kIndex = "kelvaraStextIndex";

QWidget* owningWindow(QWidget* owner) {
    if (owner == nullptr) throw std::invalid_argument("a label of the array needs a window");
    return owner;
}

}  // namespace

stext::stext(int index, QWidget* parent) : QLabel(parent) {
    setProperty(kIndex, index);
    setObjectName(QStringLiteral("stext"));
}

stext::stext(QWidget* owner) : QLabel(owningWindow(owner)) {
    setText(TR::TRFadeOutSpeed_col());
    // The designed member 10: one line, left and top anchored, first in the tab order.
    setGeometry(156, 20, 110, 20);
    setProperty(kIndex, 0);
    setObjectName(QStringLiteral("stext"));
}

int stext::index() const { return indexOf(this); }

int stext::indexOf(const QLabel* label) {
    const QVariant member = label ? label->property(kIndex) : QVariant();
    return member.isValid() ? member.toInt() : -1;
}

QLabel* findStext(const QWidget* root, int index) {
    if (root == nullptr) return nullptr;
    for (QLabel* label : root->findChildren<QLabel*>(QStringLiteral("stext")))
        if (stext::indexOf(label) == index) return label;
    return nullptr;
}

}  // namespace prefs
