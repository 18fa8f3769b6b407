#pragma once
// The shared import progress window (`importProgress`) as the wait window hands percentages
// to it while an import runs. Installed by the import windows; the default reports no import.
class ImportProgress {
  public:
    virtual ~ImportProgress() = default;
    virtual bool ImportInProgress() { return false; }
    virtual void hideme() {}
    virtual void updateProgressMax(int) {}
    virtual void updateProgress(int) {}
};
