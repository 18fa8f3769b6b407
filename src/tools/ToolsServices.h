#pragma once
// The shared dialogs (wait window, OK sheet, folder chooser) and the window fades as the utility
// module reaches them.
#include "core/UiServices.h"

class ToolsServices final : public encodedecode::DialogService {
  public:
    void showme(bool withCancel) override;
    void hideme() override;
    bool waitShown() override;
    void updateProgressTask(const QString& task) override;
    void updateProgress(const QString& message) override;
    void OKDialogSheet(QWidget* window, const QString& message) override;
    bool cautionSheet(QWidget* window, const QString& message, bool withCancel) override;
    QString selectFolder(QWidget* parent, const QString& actionButton, const QString& title,
                         const QString& prompt, const QString& filter) override;
    void fadeMe(QWidget* window, bool hide, double duration) override;
};
