#pragma once
// The shared alert: one modal message window with the button set of its dialog type.
// One implicit instance, made on first use; main thread only. A second dialog asked for
// while one is on screen is not started (it answers 0). Type 0 is a question: the confirm
// button answers 2, cancel 1.
#include <QString>
#include <cstdint>

#include "core/UiServices.h"

class bigtext final : public encodedecode::AlertService {
  public:
    static bigtext& instance();

    void dialog(const QString& message) override;
    // Type 1: OK. Type 2 (the missing-file prompt): "OK" answers 2, "Remove" 1, "Scan for all
    // missing files" 3, and "Find" asks for the file and answers 5 once one is picked
    // (then pickedFile() is that file).
    std::int64_t dialog(const QString& message, int dialogType, const QString& caption1,
                        const QString& caption2, bool option) override;
    void setMissingfile(const QString& name) override { missingfile = name; }
    QFileInfo pickedFile() const override { return findfile; }

    // An alert shown with autoConfirm (the last argument of dialog) answers itself with its
    // confirm button after this many seconds: notices before the main loop runs never stop
    // an unattended start.
    static constexpr int kAutoConfirmSeconds = 7;

    QString missingfile;
    QFileInfo findfile;  // picked through Find; cleared when Find is pressed

  private:
    bigtext() = default;
    bool showing_ = false;
};
