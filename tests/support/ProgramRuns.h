#pragma once
// Runs of the program as main() builds it, one after another over the same data folder and
// settings, on the null audio device: each run opens the program over what the runs before it
// left, as a station's restarts do.
#include <QTemporaryDir>
#include <memory>

#include "../playback/AVEngineTestSupport.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/files/BackgroundWrites.h"
#include "support/ProgramOpening.h"

struct ProgramRuns {
    ProgramRuns() {
        qputenv("KELVARA_AUDIO", "null");
        programopening::useDataFolder(data);
    }
    form1* open() {
        program = std::make_unique<Program>();
        return programopening::openAndShow(*program);
    }
    // The run's files still being written reach the disk, as the process's exit would have
    // them, before the next run or the test reads them.
    void end() {
        if (program) program->finish(0);
        program.reset();
        platform::waitForBackgroundWrites();
    }
    ~ProgramRuns() { end(); }

    TestSettings settings;
    QTemporaryDir data;
    std::unique_ptr<Program> program;
};
