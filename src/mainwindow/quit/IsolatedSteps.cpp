/*
 * Runs the added steps in order, reporting ordinary failures and collecting the names of the steps
 * that threw.
 */
#include "mainwindow/quit/IsolatedSteps.h"

#include <exception>

#include "core/CatchAll.h"

std::vector<QString> IsolatedSteps::run() {
    std::vector<QString> failed;
    for (const Step& step : steps_) {
        const QString name = sequence_ + QStringLiteral(" step ") + step.name;
        try {
            step.body();
        } catch (const EndException&) {
            // An end exception is not a step's failure: it leaves run at once, and the remaining
            // steps do not run.
            throw;
        } catch (const ThreadEndException&) {
            throw;
        } catch (const std::exception& e) {
            encodedecode::ReportError(name, &e, false);
            failed.push_back(step.name);
        } catch (...) {
            encodedecode::ReportError(name, nullptr, false);
            failed.push_back(step.name);
        }
    }
    return failed;
}
