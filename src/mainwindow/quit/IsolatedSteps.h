#pragma once
// A sequence whose steps run one by one, each under its own trap: a step that throws is
// reported as "<sequence> step <name>" and the steps after it still run, so that one failure
// at quit never skips the saves that follow it.
#include <QString>
#include <functional>
#include <vector>

class IsolatedSteps {
  public:
    explicit IsolatedSteps(QString sequence) : sequence_(std::move(sequence)) {}

    void add(QString name, std::function<void()> body) {
        steps_.push_back({std::move(name), std::move(body)});
    }
    // Runs every step; the names of those that failed, in order.
    std::vector<QString> run();

  private:
    struct Step {
        QString name;
        std::function<void()> body;
    };
    QString sequence_;
    std::vector<Step> steps_;
};
