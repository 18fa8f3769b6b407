#pragma once
// What a deck's cue memories do with one of its five memory buttons: the button's five
// mode operations and the look it shows now, read from its icon and its enabled state.
//
//   stored         stop icon, enabled     the memory holds a cue point (ModeOn)
//   empty          stop icon, disabled    the memory is empty (ModeOff)
//   set target     pitch-bump icon        set mode: an empty memory that a click stores into
//   delete target  pitch-dip icon         delete mode: a stored memory that a click clears
//
// MemButtsMemory gives the row's memory buttons (MemButts) to the deck through this.
class MemButts;

namespace decks {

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

// A memory button control: its own mode operations, its look read from its icon and state.
class MemButtsMemory final : public CueMemoryButton {
  public:
    explicit MemButtsMemory(MemButts& button) : button_(button) {}

    void ModeOn() override;
    void ModeOff() override;
    void ModeSet() override;
    void ModeDel() override;
    void ModeOriginal() override;
    Look look() const override;

  private:
    MemButts& button_;
};

}  // namespace decks
