#pragma once
// The Edit menu's items as the focused text field answers them: which of them apply to the
// field as it stands, and carrying one out on it. Line edits, text edits and plain text
// edits count as text fields; a password field gives nothing to cut or copy.
#include <QString>

class QWidget;

namespace textfieldedit {

// EditUndo, EditCut, EditCopy, EditPaste, EditClear and EditSelectAll.
bool isEditItem(const QString& name);
// The widget as a text field, or null when it is none.
QWidget* asTextField(QWidget* widget);
// Whether the Edit item of that name can act on the field now.
bool applies(QWidget* field, const QString& name);
// Carries the Edit item out on the field; false when the name is no Edit item.
bool perform(QWidget* field, const QString& name);

}  // namespace textfieldedit
