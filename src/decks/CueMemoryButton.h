#pragma once
// What a deck's cue memories do with one of its five memory buttons: the button's five
// mode operations and the look it shows now, read from its icon and its enabled state.
//
//   stored         stop icon, enabled     the memory holds a cue point (ModeOn)
//   empty          stop icon, disabled    the memory is empty (ModeOff)
//   set target     pitch-bump icon        set mode: an empty memory that a click stores into
//   delete target  pitch-dip icon         delete mode: a stored memory that a click clears
//
// StandInMemoryButton gives the row's stand-in buttons (decks::MemButts) these operations;
// a memory button control with operations of its own takes its place by implementing this.
#include <QString>

namespace decks {

class MemButts;

class CueMemoryButton {
  public:
    enum class Look { Stored, Empty, SetTarget, DeleteTarget, None };
    virtual ~CueMemoryButton() = default;

    // Resting look stored / empty.
    virtual void ModeOn() = 0;
    virtual void ModeOff() = 0;
    // Set mode: an empty memory becomes a set target; a stored one stays as it is.
    virtual void ModeSet() = 0;
    // Delete mode: a stored memory becomes a delete target; every other one is disabled.
    virtual void ModeDel() = 0;
    // Back to the resting look.
    virtual void ModeOriginal() = 0;
    virtual Look look() const = 0;
};

// The operations on a stand-in button: its icon (`pdf`) and enabled state, with the
// resting look kept here.
class StandInMemoryButton final : public CueMemoryButton {
  public:
    explicit StandInMemoryButton(MemButts& button);

    void ModeOn() override;
    void ModeOff() override;
    void ModeSet() override;
    void ModeDel() override;
    void ModeOriginal() override;
    Look look() const override;

  private:
    void show(const QString& icon, bool enabled);

    MemButts& button_;
    QString originalPDF_;
    bool originalEnabled_ = false;
};

}  // namespace decks
