// The machine's memory, shared out in slots of a quarter of a gigabyte among the test
// processes: each takes the slots of what it holds at its most before it runs, and every copy of
// the suite on the machine takes them from one folder, so that two test commands run at once
// never start more programs than the memory holds.
#pragma once

#include <vector>

namespace testsupport {

class MemorySlots {
  public:
    // Waits until `count` slots are free and holds them (the count is capped at the machine's
    // slots), telling on the error output a wait of more than a few seconds.
    static MemorySlots take(int count);
    // The slots of a test process: `count` of them taken, unless the process was started by
    // one that holds slots (a test's child program, the test program a probe runs), which it
    // then runs within. What the process starts afterwards is told that it holds them.
    static MemorySlots takeForThisProcess(int count);
    // How many slots the machine has: its memory less a reserve for the system, the compilers
    // and the stages beside the tests.
    static int onThisMachine();

    MemorySlots(MemorySlots&& other) noexcept;
    MemorySlots& operator=(MemorySlots&&) = delete;
    MemorySlots(const MemorySlots&) = delete;
    ~MemorySlots();

  private:
    explicit MemorySlots(std::vector<int> held) : held_(std::move(held)) {}
    std::vector<int> held_;  // the locked slot files, closed on exec
};

}  // namespace testsupport
