#pragma once
// A disk that refuses the rest of a write, as a full one refuses what goes past its last
// block: `body` runs in a child process whose files may grow to `bytes` at most (a write past
// that fails with EFBIG), and may raise the limit again itself.
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace filesizelimit {

// Sets the limit of this process's files.
inline void limitTo(rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The child's exit status (what `body` returned), -1 when it did not end by itself.
inline int inChild(rlim_t bytes, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the refused write then fails with EFBIG
        limitTo(bytes);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace filesizelimit
