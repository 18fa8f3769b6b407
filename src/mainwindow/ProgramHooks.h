#pragma once
// The hooks of the tree: the setters through which a lower area lets a higher one put in a
// behaviour (a handler, a listener, a source) outside the seams. Each is either installed in
// the running program, by Program or by an owner it builds, when the behaviour can first be
// needed, or a replacement point for tests only, whose default is the real behaviour and
// whose name ends in "ForTesting". `programhooks::list()` names every hook of the first kind
// with who installs it and when; `programhooks::closePaths()` names every window whose close
// path keeps something, with what reaches it at the quit. The program's tests read both lists
// against the sources and against the program as main() builds it.
#include <functional>
#include <vector>

class form1;

namespace programhooks {

struct Hook {
    const char* setter;     // "Class::setter", as the sources declare it
    const char* installer;  // who installs it
    const char* when;       // when it is installed
    // Whether the running program, its main window open, has it installed now. Null for a
    // hook that its owner sets on an object of its own as it makes it (the sources show it).
    std::function<bool(form1&)> installed;
};
const std::vector<Hook>& list();

struct ClosePath {
    const char* window;  // the window's class
    const char* keeps;   // what its close keeps; empty when there is nothing to keep
    const char* atQuit;  // what runs it at the quit
};
const std::vector<ClosePath>& closePaths();

}  // namespace programhooks

// The hooks the program holds itself, from its making to its end: the stream player's notices
// in the report window.
class ProgramHooks {
  public:
    ProgramHooks();
    ~ProgramHooks();
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;
};
