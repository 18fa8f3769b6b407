#pragma once
// The event editor: adds one scheduled event to the events list. `dialog` asks for the action's
// target (a playlist, a track, a URL, a category, an events file, or the settings of the
// action's own window), which gives the action text, then shows the trigger form; "Add Event"
// checks the form, composes the row's three texts, appends the row with its box ticked and
// saves the events file at once. The editor only ever appends rows.
//
// One window serves every use and is only hidden, so the trigger, the fields and the category
// direction carry over from the last use.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class EventActionWindows;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace events {
class EventsList;
}

class EventEditor final : public QDialog {
    Q_OBJECT

  public:
    explicit EventEditor(events::EventsList& list, QWidget* parent = nullptr);
    ~EventEditor() override;

    // The per-action windows the editor asks for targets.
    EventActionWindows& actionWindows() { return *windows_; }

    // The editor's entry: the action kind text (one of the New Event menu's fourteen) and the
    // record of a track dropped on the events list (-1: ask for the track).
    void dialog(const QString& kind, std::int64_t record);
    // Steps before the form is shown: the title, the target asked for; true when the form is
    // to be shown (a target was chosen). `dialog` then shows the form modally.
    bool prepare(const QString& kind, std::int64_t record);

    // The option boxes and the pre-download row fitted to the trigger and the action.
    void updateOptions();
    // "Add Event".
    void ContinueButt_Action();
    void Cancel_Action();

    QString theEventType() const { return theEventType_; }
    QString myevent() const { return myevent_; }
    void setMyevent(const QString& text) { myevent_ = text; }

    // The minutes-and-seconds field's shape while typing, and its normal form.
    static QString maskedTimePast(const QString& text);
    static QString normalTimePast(const QString& text);

    QRadioButton* TypeTime() const { return TypeTime_; }
    QLineEdit* Time() const { return Time_; }
    QPushButton* setTimeDate() const { return setTimeDate_; }
    QRadioButton* TypePast() const { return TypePast_; }
    QLineEdit* TimePast() const { return TimePast_; }
    QRadioButton* TypeEvery() const { return TypeEvery_; }
    QLineEdit* TimeEvery() const { return TimeEvery_; }
    QRadioButton* TypeSegues() const { return TypeSegues_; }
    QLineEdit* TimeSegues() const { return TimeSegues_; }
    QRadioButton* TypePlaylistEnds() const { return TypePlaylistEnds_; }
    QRadioButton* TypeStartup() const { return TypeStartup_; }
    QRadioButton* TypeCategory() const { return TypeCategory_; }
    QLineEdit* category() const { return category_; }
    QRadioButton* TypePortTrigger() const { return TypePortTrigger_; }
    QLineEdit* PortTrigger() const { return PortTrigger_; }
    QCheckBox* interruptCurrentTrack() const { return interrupt_; }
    QCheckBox* prioritizeEvent() const { return prioritize_; }
    QCheckBox* blockEvents() const { return block_; }
    QCheckBox* resumeTrack() const { return resume_; }
    QCheckBox* PreDownloadOn() const { return PreDownloadOn_; }
    QLineEdit* PreDownloadTime() const { return PreDownloadTime_; }
    QPushButton* ContinueButt() const { return ContinueButt_; }
    QPushButton* Cancel() const { return Cancel_; }

    // The category radio button pressed and released: selected, its direction flipped.
    void TypeCategory_MouseUp();
    // The two Set buttons.
    void setTimeDate_Action();
    void PushButton1_Action();

  signals:
    // A row was appended at this index (the events page scrolls to it and selects it).
    void eventAdded(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape presses Cancel.
    void reject() override;

  private:
    void CreateControls();
    void CreateTriggerControls(QWidget& canvas);
    void CreateOptionControls();
    void wireHandlers();
    // The trigger whose field this is; null for any other control.
    QRadioButton* triggerOf(const QObject* field) const;
    void choose(QRadioButton* trigger);
    void triggerChosen(QRadioButton* trigger);
    void optionToggled(QCheckBox* box);
    void showPortTriggerRow();
    void askTarget(const QString& kind, std::int64_t record);
    QString switchEventsTarget(const QString& path) const;

    // Composition, each a named step of "Add Event".
    QString failedCheck() const;
    QString triggerCell() const;
    bool timeTriggerSelected() const;
    bool predownloadApplies() const;
    QString optionsCell() const;

    events::EventsList& list_;
    std::unique_ptr<EventActionWindows> windows_;
    QString theEventType_;
    QString myevent_;
    QString trackKey_;  // the stable key of an Insert Track row's record (its file path)

    QWidget* Canvas1_ = nullptr;
    QRadioButton* TypeTime_ = nullptr;
    QLineEdit* Time_ = nullptr;
    QPushButton* setTimeDate_ = nullptr;
    QRadioButton* TypePast_ = nullptr;
    QLineEdit* TimePast_ = nullptr;
    QLabel* StaticText4_ = nullptr;
    QRadioButton* TypeEvery_ = nullptr;
    QLineEdit* TimeEvery_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QRadioButton* TypeSegues_ = nullptr;
    QLineEdit* TimeSegues_ = nullptr;
    QLabel* StaticText5_ = nullptr;
    QRadioButton* TypePlaylistEnds_ = nullptr;
    QRadioButton* TypeStartup_ = nullptr;
    QRadioButton* TypeCategory_ = nullptr;
    QLineEdit* category_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QRadioButton* TypePortTrigger_ = nullptr;
    QLineEdit* PortTrigger_ = nullptr;
    QCheckBox* interrupt_ = nullptr;
    QCheckBox* prioritize_ = nullptr;
    QCheckBox* block_ = nullptr;
    QCheckBox* resume_ = nullptr;
    QCheckBox* PreDownloadOn_ = nullptr;
    QLineEdit* PreDownloadTime_ = nullptr;
    QLabel* PreDownloadBeforeStatic_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    QPushButton* ContinueButt_ = nullptr;
    bool adjusting_ = false;
};
