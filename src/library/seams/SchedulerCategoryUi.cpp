/*
 * Answers both exclude lists from the stored settings, read anew on each call, so no copy can go
 * stale.
 */
#include "library/seams/SchedulerCategoryUi.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"

QString SchedulerCategoryUiDefaults::rulesExcludeCategories() {
    return encodedecode::resRead(SettingsIds::RulesExcludedCategories);
}

QString SchedulerCategoryUiDefaults::loggingExcludeCategories() {
    return encodedecode::resRead(SettingsIds::LoggingExcludedCategories);
}
