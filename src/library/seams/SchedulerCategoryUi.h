#pragma once
// The category fields that the scheduler and preferences windows hold while they are open:
// the exclude lists, the schedule's category column and the rotation settings list. By
// default the exclude lists are the stored settings and no window is open.
#include <QString>

#include "platform/Seam.h"

class RotationListModel;

class SchedulerCategoryUi {
  public:
    virtual ~SchedulerCategoryUi() = default;

    // The preferences window's exclude texts; stored in settings 3025 and 3116 by the
    // category operations themselves.
    virtual QString rulesExcludeCategories() = 0;
    virtual void setRulesExcludeCategories(const QString& text) = 0;
    virtual QString loggingExcludeCategories() = 0;
    virtual void setLoggingExcludeCategories(const QString& text) = 0;

    // The scheduler's schedule, column 1 (the category of each row).
    virtual int scheduleRowCount() = 0;
    virtual QString scheduleCategory(int row) = 0;
    virtual void setScheduleCategory(int row, const QString& name) = 0;
    // True when the scheduler shows its category page; the refreshes after a change.
    virtual bool schedulerPageShown() = 0;
    virtual void scheduleCatRefresh() = 0;
    virtual void scheduleRefresh() = 0;

    // The rotation settings window's list, while that window is open.
    virtual RotationListModel* rotationWindow() = 0;
};

// No window open: the exclude lists read the stored settings, there is no schedule.
class SchedulerCategoryUiDefaults : public SchedulerCategoryUi {
  public:
    QString rulesExcludeCategories() override;
    void setRulesExcludeCategories(const QString&) override {}
    QString loggingExcludeCategories() override;
    void setLoggingExcludeCategories(const QString&) override {}
    int scheduleRowCount() override { return 0; }
    QString scheduleCategory(int) override { return {}; }
    void setScheduleCategory(int, const QString&) override {}
    bool schedulerPageShown() override { return false; }
    void scheduleCatRefresh() override {}
    void scheduleRefresh() override {}
    RotationListModel* rotationWindow() override { return nullptr; }
};
template <>
struct SeamDefault<SchedulerCategoryUi> {
    using type = SchedulerCategoryUiDefaults;
};
