#include "app/zaRorur.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"

QString zaRorur::loggingExcludeCategories() {
    return encodedecode::resRead(SettingsIds::LoggingExcludedCategories);
}
