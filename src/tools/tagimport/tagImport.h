#pragma once
// The tag re-import window: which fields to read again from the files of the tracks listed in
// the main window's left pane, and whether only the selected rows count. Process reads the
// files, shows how many tracks change and the first changes, and asks; `go` tells `dialog`
// whether the operator confirmed. Genre, bit rate and duration start unticked: the first
// touches rotation categories, the other two open every file's media.
#include <QDialog>
#include <array>
#include <vector>

#include "tools/tagimport/TagReimportPlan.h"

class QCheckBox;
class QPushButton;
class ZuListModel;

class tagImport final : public QDialog {
  public:
    explicit tagImport(QWidget* parent = nullptr);

    // The Library Tools command: a new window, shown modally, the run when confirmed.
    static void openAndRun();

    void dialog();
    bool go = false;

    // The ticked fields in the run's order.
    tagreimport::Choices choices() const;
    // The record numbers of the list's rows, in row order (only the selected rows when
    // "Process selected tracks only" is ticked).
    std::vector<zuDbData::Index> runList(ZuListModel& list) const;

    void Process_Action();
    void Cancel_Action();
    void processTracks();

    QCheckBox* fieldBox(tagreimport::Field field) const {
        return boxes_[static_cast<std::size_t>(field)];
    }
    QCheckBox* onlySelected() const { return onlySelected_; }
    QPushButton* Process() const { return process_; }
    QPushButton* Cancel() const { return cancel_; }

    const std::vector<tagreimport::RecordChange>& plan() const { return plan_; }
    // The tag reader the plan uses (tests give their own).
    tagreimport::TagReader readTags = tagreimport::standardTagReader();

  private:
    std::array<QCheckBox*, tagreimport::kFieldCount> boxes_{};
    QCheckBox* onlySelected_ = nullptr;
    QPushButton *process_ = nullptr, *cancel_ = nullptr;
    std::vector<tagreimport::RecordChange> plan_;
};
