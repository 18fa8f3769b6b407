#pragma once
// The shared import progress window (`importProgress`) as the wait window hands percentages
// to it while an import runs. Installed by the import windows; the default reports no import.
#include "platform/Seam.h"

class ImportProgress {
  public:
    virtual ~ImportProgress() = default;
    virtual bool ImportInProgress() = 0;
    virtual void hideme() = 0;
    virtual void updateProgressMax(int maximum) = 0;
    virtual void updateProgress(int value) = 0;
};

class ImportProgressDefaults final : public ImportProgress {
  public:
    bool ImportInProgress() override { return false; }
    void hideme() override {}
    void updateProgressMax(int) override {}
    void updateProgress(int) override {}
};
template <>
struct SeamDefault<ImportProgress> {
    using type = ImportProgressDefaults;
};
