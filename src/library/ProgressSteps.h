#pragma once
// The wait window's percentage of a long pass over the library: a whole percentage, rounded
// ("17%" at one sixth), shown at the first step and then each time the pass has moved on at
// least 10 points past the last percentage shown. The load, the post-load pass and the save
// show their progress this way.
#include <QString>
#include <cstdint>
#include <optional>

class ProgressSteps {
  public:
    explicit ProgressSteps(double total) : total_(total) {}

    // The text due after `done` of the total, or nothing when the last one still stands.
    std::optional<QString> at(double done) {
        if (total_ <= 0) return std::nullopt;
        const double percent = done / total_ * 100;
        if (percent < next_) return std::nullopt;
        const auto shown = static_cast<std::int64_t>(percent + 0.5);
        next_ = static_cast<double>(shown + 10);
        return QString::number(shown) + u'%';
    }

  private:
    double total_;
    double next_ = 0;
};
