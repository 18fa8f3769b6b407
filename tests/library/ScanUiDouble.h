#pragma once
// A double of the library scans' windows: records each call as "window.method(args)" into
// `calls` (by default its own list; point it at another double's list for one order), and
// answers from its fields. Installs itself while it lives.
#include <QStringList>
#include <functional>
#include <vector>

#include "library/LibraryScanUi.h"

class ScanUiDouble final : public libraryscan::ScanUi {
  public:
    ScanUiDouble() { Seam<libraryscan::ScanUi>::install(this); }
    ~ScanUiDouble() override { Seam<libraryscan::ScanUi>::install(nullptr); }

    QStringList ownCalls;
    QStringList* calls = &ownCalls;
    bool nestedLoop = false;
    bool importVisible = false;
    // Asked at each poll with the poll's number (from 1); true presses Cancel.
    std::function<bool(int)> cancelAt = [](int) { return false; };
    bool confirmAnswer = true;
    QString loadnextName;
    std::vector<std::vector<std::int64_t>> reports;
    QStringList questions;  // "message|explanation|ok|skip"

    bool doEventsLoopRunning() override { return nestedLoop; }
    bool importProgressVisible() override { return importVisible; }
    void importProgressShowme() override {
        *calls << "importProgress.showme";
        importVisible = true;
    }
    void importProgressUpdateTask(const QString& task) override {
        *calls << "importProgress.updateProgressTask(" + task + ")";
    }
    void importProgressUpdateDetails(const QString& a, const QString& b) override {
        *calls << "importProgress.updateProgressDetails(" + a + "," + b + ")";
    }
    void importProgressUpdateMax(int maximum) override {
        *calls << QStringLiteral("importProgress.updateProgressMax(%1)").arg(maximum);
    }
    void importProgressUpdate(int value) override {
        *calls << QStringLiteral("importProgress.updateProgress(%1)").arg(value);
    }
    bool importProgressCancelPressed() override { return cancelAt(++polls); }
    bool waitCancelPressed(bool letEventsRun) override {
        *calls << QStringLiteral("wait1.cancelPressed(%1)").arg(letEventsRun);
        return cancelAt(++polls);
    }
    void waitSetHeight(int height) override {
        *calls << QStringLiteral("wait1.height(%1)").arg(height);
    }
    void showMissingReport(const std::vector<std::int64_t>& records) override {
        *calls << QStringLiteral("report2.showReport(%1)").arg(records.size());
        reports.push_back(records);
    }
    bool confirmFullScan(const QString& message, const QString& explanation, const QString& ok,
                         const QString& skip) override {
        *calls << "confirmFullScan";
        questions << message + "|" + explanation + "|" + ok + "|" + skip;
        return confirmAnswer;
    }
    QString loadnext() override { return loadnextName; }
    void loadnext(const QString& name) override { loadnextName = name; }

    int polls = 0;
};
