#pragma once
// The Playback page's global track times: a longest play for every track (the end time: a
// deck whose segue point lies later segues at the limit) and one start point for every
// track cued (the start time), each a check box and a "mm:ss" field typed over in place.
// The check boxes store settings 3094 and 3114 as they change, the fields' texts go to 3095
// and 3115 when they lose the focus; the main window is told the live state at every change
// and the decks take a changed limit at once (on Return, focus loss or the check box).
#include <QRect>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

class GlobalTrackTimesHost {
  public:
    virtual ~GlobalTrackTimesHost() = default;
    // The live settings the cueing and the transition read.
    virtual void setEndTime(bool on, const QString& text) = 0;
    virtual void setStartTime(bool on, const QString& text) = 0;
    // Both decks: with `on`, a segue point later than `seconds` becomes `seconds`; without,
    // the decks' overrides go. Their time displays redraw.
    virtual void applyLimit(bool on, double seconds) = 0;
};

class GlobalTrackTimesRows final : public QWidget {
    Q_OBJECT
  public:
    explicit GlobalTrackTimesRows(GlobalTrackTimesHost& host, QWidget* parent = nullptr);

    // Where the rows stand on the Playback page, in its designed area: the two boxes and
    // fields, and the warning to their right.
    static constexpr QRect kFrame{157, 260, 419, 50};

    // Minutes from the first two characters, seconds from the last two, each 0 where they
    // are no number: "02:30" is 150, "01:75" 135.
    static double seconds(const QString& text);

    // Start-up: the stored settings through the controls (a stored "1" ticks, which stores
    // and applies again; a non-empty stored time becomes the field's text).
    void restore();

    double endSeconds() const { return endValue_; }
    double startSeconds() const { return startValue_; }

    QCheckBox* endBox() const { return playbackRestrictSongLengthEnabled_; }
    QLineEdit* endField() const { return playbackRestrictSongLengthTime_; }
    QCheckBox* startBox() const { return playbackGlobalCueinTimeEnabled_; }
    QLineEdit* startField() const { return playbackGlobalCueinTime_; }
    QLabel* warning() const { return GlobalStartEndWarning_; }

    // zaRorur.playbackRestrictSongLengthUpdate and playbackGlobalCueinTimeUpdate.
    void playbackRestrictSongLengthUpdate(bool apply);
    void playbackGlobalCueinTimeUpdate();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void wire();
    void boxChanged(bool end);
    // A field left with no digit in it (emptied) takes back the last time it held.
    void restoreIfEmptied(QLineEdit* field, const QString& lastText);

    GlobalTrackTimesHost& host_;
    QCheckBox* playbackGlobalCueinTimeEnabled_ = nullptr;
    QLineEdit* playbackGlobalCueinTime_ = nullptr;
    QCheckBox* playbackRestrictSongLengthEnabled_ = nullptr;
    QLineEdit* playbackRestrictSongLengthTime_ = nullptr;
    QLabel* GlobalStartEndWarning_ = nullptr;
    double endValue_ = 0;
    double startValue_ = 0;
    // The texts last in force (first the fields' own): a field holding no digit is not read
    // as 00:00.
    QString endText_;
    QString startText_;
};
