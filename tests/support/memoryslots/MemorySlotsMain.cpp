// kelvara-memory-slots COUNT COMMAND [ARG...]: runs the command once COUNT of the machine's
// memory slots are free, holding them until it ends, and ends as it ended. The Xvfb probes
// run under it; the test programs take their slots in their own main.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/MemorySlots.h"

namespace {

pid_t child = 0;

// ctest ends a test that ran out of time with a signal: the command is ended with it.
void passOn(int signal) {
    if (child > 0) ::kill(child, signal);
}

int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s COUNT COMMAND [ARG...]\n", argv[0]);
        return 2;
    }
    const testsupport::MemorySlots held =
        testsupport::MemorySlots::takeForThisProcess(std::atoi(argv[1]));
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, passOn);
    child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return exitStatusOf(status);
}
