#pragma once
// Messages as sheets on a window (window-modal), or application-modal when there is no window.
// Each returns when dismissed.
#include <QString>

class QWidget;

// The message with the note icon and one OK button.
void OKDialogSheet(QWidget* window, const QString& message);

// The message with the caution icon, OK (the default button) and, with `withCancel`, the
// platform's Cancel; true when OK was pressed.
bool cautionSheet(QWidget* window, const QString& message, bool withCancel);
