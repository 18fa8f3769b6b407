#pragma once
// The tag re-import window: which fields to read again from the files of the tracks listed in
// the main window's left pane, and whether only the selected rows count. Process and Cancel
// set `go` and hide the window; `dialog` then runs the import when `go` is set, reading the
// boxes of the hidden window. Bit rate and duration start unticked and warn when ticked,
// since they open every file's media; the other fields start ticked. The description follows
// "Process selected tracks only". The Library Tools command uses the single instance, made
// on first use and gone after each `dialog`, so every opening starts from the initial choices.
#include <QDialog>
#include <array>
#include <vector>

#include "tools/tagimport/TagReimportPlan.h"

class QCheckBox;
class QLabel;
class QPushButton;
class ZuListModel;

class tagImport final : public QDialog {
  public:
    explicit tagImport(QWidget* parent = nullptr);

    // The window the Library Tools command shows, made over the main window when none is open.
    static tagImport& instance();
    static bool exists();

    // Clears `go`, shows the window modally, runs the import after Process, closes it.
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
    QCheckBox* titleTag() const { return fieldBox(tagreimport::Field::Title); }
    QCheckBox* artistTag() const { return fieldBox(tagreimport::Field::Artist); }
    QCheckBox* albumTag() const { return fieldBox(tagreimport::Field::Album); }
    QCheckBox* GenreTag() const { return fieldBox(tagreimport::Field::Genre); }
    QCheckBox* yearTag() const { return fieldBox(tagreimport::Field::Year); }
    QCheckBox* commentsTag() const { return fieldBox(tagreimport::Field::Comments); }
    QCheckBox* volumeTag() const { return fieldBox(tagreimport::Field::Volume); }
    QCheckBox* bpmTag() const { return fieldBox(tagreimport::Field::Bpm); }
    QCheckBox* composerTag() const { return fieldBox(tagreimport::Field::Composer); }
    QCheckBox* lyricistTag() const { return fieldBox(tagreimport::Field::Lyricist); }
    QCheckBox* publisherTag() const { return fieldBox(tagreimport::Field::Publisher); }
    QCheckBox* recordIDTag() const { return fieldBox(tagreimport::Field::RecordId); }
    QCheckBox* bitrateTag() const { return fieldBox(tagreimport::Field::Bitrate); }
    QCheckBox* EndTime() const { return fieldBox(tagreimport::Field::EndTime); }
    QCheckBox* onlySelected() const { return onlySelected_; }
    QLabel* dialogDescription() const { return description_; }
    QPushButton* Process() const { return process_; }
    QPushButton* Cancel() const { return cancel_; }

    // The description for the state of `onlySelected`.
    static QString descriptionFor(bool onlySelected);

    // The tag reader the run uses (tests give their own).
    tagreimport::TagReader readTags = tagreimport::standardTagReader();

  private:
    void warnWhenTicked(QCheckBox* box);

    std::array<QCheckBox*, tagreimport::kFieldCount> boxes_{};
    QCheckBox* onlySelected_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton *process_ = nullptr, *cancel_ = nullptr;
};
