#pragma once
// A main for benchmarks that build windows: the offscreen platform unless another is asked
// for, and a widgets application object around the runs.
#include <benchmark/benchmark.h>

#include <QApplication>

namespace benchsupport {

inline int runWithWidgetsApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
