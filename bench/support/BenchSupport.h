#pragma once
// Shared pieces of the benchmark programs: made-up words for generated libraries, the
// machine's load average, and a main that runs the benchmarks inside a Qt application object.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <cstdlib>
#include <random>

namespace benchsupport {

// The one-minute load average, printed beside the figures of a shared machine.
inline double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// A capitalised word of two to four syllables.
inline QString syllableWord(std::mt19937& rng) {
    static const char* syllables[] = {"lo",  "ve", "ra",  "din", "mo", "ka",  "sun", "ri", "ta",
                                      "bel", "no", "chi", "pa",  "ex", "dor", "fa",  "li", "zu"};
    std::uniform_int_distribution<int> pick(0, 17), length(1, 3);
    QString w;
    for (int n = length(rng); n >= 0; --n) w += QString::fromLatin1(syllables[pick(rng)]);
    w[0] = w[0].toUpper();
    return w;
}

// For benchmarks whose code needs a QCoreApplication (timers, queued calls, file paths).
inline int runWithQtApplication(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
