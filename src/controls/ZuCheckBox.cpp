#include "controls/ZuCheckBox.h"

ZuCheckBox::ZuCheckBox(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::NoFocus); }
