/*
 * Runs the added steps in order, turns whatever a step throws into a report or a quit, and sums up
 * the run in an Outcome. The two functions at the end build report texts that can be handed to the
 * constructor.
 */
#include "mainwindow/startup/StepSequence.h"

#include <exception>

#include "core/RuntimeException.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"

StepSequence::StepSequence(AfterFailure afterFailure, ReportText report)
    : afterFailure_(afterFailure), report_(std::move(report)) {}

void StepSequence::add(std::int64_t part, std::function<void()> body) {
    steps_.push_back({part, std::move(body)});
}

StepSequence::Outcome StepSequence::run() {
    Outcome outcome;
    for (const Step& step : steps_) {
        bool failed = false;
        try {
            step.body();
        } catch (const EndException&) {
            // The program is quitting: nothing to report, nothing more to start.
            outcome.quit = true;
        } catch (const NilObjectException& e) {
            // Caught apart from the other exceptions so that the report text can name a missing
            // object as the cause.
            encodedecode::ReportError(report_(step.part, true), &e, false);
            failed = true;
        } catch (const std::exception& e) {
            encodedecode::ReportError(report_(step.part, false), &e, false);
            failed = true;
        } catch (...) {
            encodedecode::ReportError(report_(step.part, false), nullptr, false);
            failed = true;
        }
        if (failed) {
            outcome.failed.push_back(step.part);
        } else if (!outcome.quit) {
            outcome.ran.push_back(step.part);
        }
        // Checked after failures and normal returns alike. A step that sets quitnow() and returns
        // is still listed in ran, while one that ends by EndException is in neither list.
        if (outcome.quit || encodedecode::quitnow()) {
            outcome.quit = true;
            // Comparing addresses tells whether steps remain: of three steps, a quit in the second
            // gives true, in the third false.
            outcome.stopped = &step != &steps_.back();
            break;
        }
        if (failed && afterFailure_ == AfterFailure::Stop) {
            outcome.stopped = &step != &steps_.back();
            break;
        }
    }
    return outcome;
}

QString openPartReport(std::int64_t part, bool missingObject) {
    if (missingObject) {
        return QStringLiteral("Missing Object while Launching (Open part %1)").arg(part);
    }
    return QStringLiteral("form1.Open Part %1").arg(part);
}

// The missing-object flag is ignored, so both kinds of failure get the same text.
QString getGoingPartReport(std::int64_t part, bool) {
    return QStringLiteral("form1.getGoing part %1").arg(part);
}
