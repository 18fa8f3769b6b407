#pragma once
// The shared alert as the media panes' tests see it: every message kept, and each question
// answered from a queue of answers (2, the second button, once the queue is empty).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>

#include "core/UiServices.h"

struct AnsweringAlert : encodedecode::AlertServiceDefaults {
    QStringList messages;
    std::deque<std::int64_t> answers;  // for questions; 2 when none is left
    void dialog(const QString& message) override { messages << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        messages << message;
        if (answers.empty()) return 2;
        const std::int64_t a = answers.front();
        answers.pop_front();
        return a;
    }
};
