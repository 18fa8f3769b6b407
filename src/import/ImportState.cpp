/*
 * Keeps the import choices and cached settings in statics shared by the whole process. Getters
 * load a value on first use and then answer from memory; setters replace the cached value, so the
 * next read needs no reload. An empty text or an unset list means not loaded yet.
 */
#include "import/ImportState.h"

#include <QCoreApplication>
#include <QThread>
#include <optional>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "import/FileImport.h"

namespace autoimport {

namespace {

QString mUseGenreTags;
QString mUseKelvTags;
// Optional, so that an empty list counts as loaded and is not fetched again.
std::optional<QStringList> filteredExts;

bool readOption(QString& cache, std::int64_t id) {
    if (cache.isEmpty()) cache = encodedecode::resRead(id);
    // A setting with no stored text counts as on; this default is cached, not written back.
    if (cache.isEmpty()) cache = QStringLiteral("1");
    return optionIsOn(cache);
}

void writeOption(QString& cache, std::int64_t id, bool on) {
    cache = on ? QStringLiteral("1") : QStringLiteral("0");
    encodedecode::resWrite(cache, id, {}, true);
}

}  // namespace

ImportChoices& Import() {
    static ImportChoices choices;
    return choices;
}

bool optionIsOn(const QString& text) {
    // The leading number of the text, as "1.0" or "1 " would be read; no number reads as 0.
    qsizetype end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == u'.' ||
                                 (end == 0 && (text[end] == u'-' || text[end] == u'+'))))
        ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    // "1.0 " is on; "10" reads as 10 and "True" has no leading number, so both are off.
    return ok && value == 1.0;
}

bool useGenreTags() { return readOption(mUseGenreTags, SettingsIds::GenreTagsAsCategories); }
void useGenreTags(bool on) { writeOption(mUseGenreTags, SettingsIds::GenreTagsAsCategories, on); }
bool useKelvTags() { return readOption(mUseKelvTags, SettingsIds::OwnTagsAsCategories); }
void useKelvTags(bool on) { writeOption(mUseKelvTags, SettingsIds::OwnTagsAsCategories, on); }

void resetOptionCache() {
    mUseGenreTags.clear();
    mUseKelvTags.clear();
    filteredExts.reset();
}

QStringList userFilteredExts() {
    if (!filteredExts) filteredExts = fileimport::userFilteredExtensions();
    return *filteredExts;
}

void setUserFilteredExts(const QStringList& list) { filteredExts = list; }

bool BlockUIforThreads() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the answer is false, whichever thread asks.
    return app && QThread::currentThread() != app->thread();
}

}  // namespace autoimport
