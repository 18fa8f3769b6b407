#pragma once
// The shared alert as a test answers it, nobody being at the screen: every question gets
// `answer` (2 confirms the quit question, 1 is Cancel) and every message shown is kept, in
// order.
#include <QStringList>
#include <cstdint>

#include "core/UiServices.h"

struct AnsweringAlert final : encodedecode::AlertServiceDefaults {
    explicit AnsweringAlert(std::int64_t answer = 1) : answer(answer) {}
    void dialog(const QString& message) override { shown << message; }
    void noticeWithoutWaiting(const QString& message) override { shown << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        shown << message;
        return answer;
    }

    std::int64_t answer;
    QStringList shown;
};
