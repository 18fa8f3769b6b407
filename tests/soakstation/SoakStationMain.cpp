// The soak's station program: the program as main() builds it, run on a virtual clock by
// the soak (bench/soak_week, tests/soak), which starts, kills and restarts it.
#include <signal.h>
#include <sys/prctl.h>

#include <cstdio>

#include "support/soak/StationRun.h"

int main(int argc, char** argv) {
    // A soak that is itself killed takes its station with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    soak::RunOptions options;
    QString error;
    if (!soak::parseRunArguments(arguments, options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    return soak::runStation(argc, argv, options);
}
