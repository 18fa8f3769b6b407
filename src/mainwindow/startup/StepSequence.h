#pragma once
// An ordered list of numbered start-up steps. Every step runs under its own trap, so that a
// failing step is reported under its number and, for a sequence that goes on after a
// failure, never keeps a later step (the main loop's start among them) from running.
// A step that asks the program to quit (encodedecode::quitnow, or the end-of-program
// exception) ends the sequence without a report.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class StepSequence {
  public:
    enum class AfterFailure {
        GoOn,  // the next step runs: the opening sequence
        Stop,  // no later step runs: the start-up preparation
    };

    // `report` gives the text a failure is reported under, from the step's number and
    // whether a missing object (NilObjectException) was the cause.
    using ReportText = std::function<QString(std::int64_t part, bool missingObject)>;

    StepSequence(AfterFailure afterFailure, ReportText report);

    void add(std::int64_t part, std::function<void()> body);

    struct Outcome {
        std::vector<std::int64_t> failed;  // the numbers of the steps that failed, in order
        std::vector<std::int64_t> ran;     // the numbers of the steps that ran to their end
        bool quit = false;                 // a step asked the program to quit
        bool stopped = false;              // a failure or a quit left steps unrun
    };

    // Runs the steps in the order they were added, on the calling thread.
    Outcome run();

  private:
    struct Step {
        std::int64_t part;
        std::function<void()> body;
    };
    AfterFailure afterFailure_;
    ReportText report_;
    std::vector<Step> steps_;
};

// The report texts of the main window's opening and of its start-up preparation.
QString openPartReport(std::int64_t part, bool missingObject);
QString getGoingPartReport(std::int64_t part, bool missingObject);
