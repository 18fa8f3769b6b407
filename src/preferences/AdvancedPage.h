#pragma once
// The Advanced page's eleven check boxes that the window's opening loads from their stored
// settings (several stored inverted, "1" meaning off or hidden), each storing its setting
// again when it changes. What each option does to the running program is applied where that
// option is read; keeping the drives spinning and the library's automatic save act at once.
#include <QObject>
#include <vector>

#include "core/SettingsIds.h"

class QCheckBox;

namespace prefs {

class PreferencePage;

class AdvancedPage final : public QObject {
  public:
    explicit AdvancedPage(PreferencePage& page);

    // The opening's load, in its fixed order: a box loaded as checked runs its handler.
    void loadStoredSettings();
    QCheckBox* box(const QString& name) const;

  private:
    enum class Form { OnIsOne, OffIsPositive, HiddenIsOne, HiddenIsOneOrNothing };
    struct Option {
        QCheckBox* box;
        SettingsIds::Id id;
        Form form;
    };
    static void applyOption(SettingsIds::Id id, bool checked);
    static bool checkedFor(const QString& stored, Form form);
    static QString storedFor(bool checked, Form form);

    std::vector<Option> options_;  // in the order of the load
};

}  // namespace prefs
