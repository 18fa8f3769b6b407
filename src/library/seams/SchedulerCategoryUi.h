#pragma once
// The category fields that the scheduler and preferences windows hold while they are open:
// the exclude lists, the schedule's category column and the rotation settings list. By
// default the exclude lists are the stored settings and no window is open.
#include <QString>

#include "core/Seam.h"

class RotationListModel;

class SchedulerCategoryUi {
  public:
    virtual ~SchedulerCategoryUi() = default;

    // The preferences window's exclude texts; stored in settings 3025 and 3116 by the
    // category operations themselves.
    virtual QString rulesExcludeCategories();
    virtual void setRulesExcludeCategories(const QString& text) { (void)text; }
    virtual QString loggingExcludeCategories();
    virtual void setLoggingExcludeCategories(const QString& text) { (void)text; }

    // The scheduler's schedule, column 1 (the category of each row).
    virtual int scheduleRowCount() { return 0; }
    virtual QString scheduleCategory(int row) {
        (void)row;
        return {};
    }
    virtual void setScheduleCategory(int row, const QString& name) {
        (void)row;
        (void)name;
    }
    // True when the scheduler shows its category page; the refreshes after a change.
    virtual bool schedulerPageShown() { return false; }
    virtual void scheduleCatRefresh() {}
    virtual void scheduleRefresh() {}

    // The rotation settings window's list, while that window is open.
    virtual RotationListModel* rotationWindow() { return nullptr; }
};
