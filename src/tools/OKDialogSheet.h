#pragma once
// A message with one OK button, as a sheet on a window (window-modal), or application-modal
// when there is no window. Returns when dismissed.
#include <QString>

class QWidget;

void OKDialogSheet(QWidget* window, const QString& message);
