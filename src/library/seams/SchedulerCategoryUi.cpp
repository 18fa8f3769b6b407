#include "library/seams/SchedulerCategoryUi.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"

QString SchedulerCategoryUi::rulesExcludeCategories() {
    return encodedecode::resRead(SettingsIds::RulesExcludedCategories);
}

QString SchedulerCategoryUi::loggingExcludeCategories() {
    return encodedecode::resRead(SettingsIds::LoggingExcludedCategories);
}
