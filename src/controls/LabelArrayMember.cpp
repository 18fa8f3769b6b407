#include "controls/LabelArrayMember.h"

#include <QVariant>
#include <stdexcept>

namespace {
const char* const kIndex = "kelvaraLabelArrayIndex";
}  // namespace

LabelArrayMember::LabelArrayMember(int index, QWidget* parent) : QLabel(parent) {
    setIndex(index);
    setObjectName(QStringLiteral("stext"));
}

void LabelArrayMember::setIndex(int index) { setProperty(kIndex, index); }

int LabelArrayMember::indexOf(const QLabel* label) {
    const QVariant member = label ? label->property(kIndex) : QVariant();
    return member.isValid() ? member.toInt() : -1;
}

QLabel* LabelArrayMember::find(const QWidget* root, int index) {
    if (root == nullptr) return nullptr;
    for (QLabel* label : root->findChildren<QLabel*>(QStringLiteral("stext")))
        if (indexOf(label) == index) return label;
    return nullptr;
}

QWidget* LabelArrayMember::owningWindow(QWidget* owner) {
    if (owner == nullptr) throw std::invalid_argument("a label of the array needs a window");
    return owner;
}
