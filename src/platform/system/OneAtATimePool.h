#pragma once
// A thread pool that runs its jobs one after the other, in the order they were given, on a
// thread that ends after `idleMs` without work: for the services whose calls must keep their
// order (a secret stored and then read back, the sound server's moves). Made for the run, on
// first use; the program's end waits for what each one was given (endOneAtATimePools).
#include <QThreadPool>

namespace platform {

QThreadPool* makeOneAtATimePool(int idleMs = 5000);

// Waits for every job given to the pools made so far (each such call waits for its service a
// bounded time). A job left running went on while the process's statics, the bus
// connections among them, were destroyed at its exit, and that exit crashed.
void endOneAtATimePools();

}  // namespace platform
