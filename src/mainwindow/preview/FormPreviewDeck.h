#pragma once
// The preview deck of the main window: the preview player of the player host, the library
// object, and the preview strip's controls of form1.
#include <QObject>

#include "mainwindow/preview/PreviewBpmSave.h"
#include "mainwindow/preview/PreviewDeck.h"

class form1;

// Made once by the window's Open as a child of the window; `of` finds it.
class FormPreviewDeck final : public QObject,
                              public PreviewPlayer,
                              public PreviewLibrary,
                              public PreviewStrip,
                              public PreviewDeckHost {
    Q_OBJECT

  public:
    // Makes the preview deck and connects the preview button to its toggle.
    static FormPreviewDeck& attach(form1& window);
    static FormPreviewDeck* of(const form1& window);

    PreviewDeck& deck() { return deck_; }

    // ---- The strip's controls (connected by attach) ----
    // The preview volume knob: the cue volume, both decks' cue levels and the preview's own
    // level, with the mixer re-applied.
    void previewVol_ValueChanged();
    // The operator moved the position knob: the preview plays on from there.
    void pCurrentPos_ValueChanged();
    // Three seconds after the last accepted tap: the tapped tempos written to the tracks'
    // tags, the library re-sorted by BPM and every display refreshed.
    void previewBPMSave_Action();
    // At start-up: the preview volume of setting 3016 (unity when empty), its law run.
    void restoreVolume();

    // PreviewPlayer: player index 5.
    double open(std::int64_t record) override;
    void clear() override;
    bool isPlaying() const override;
    double position() const override;
    std::int64_t loadedRecord() const override;
    double scaleFactor() const override;
    void setOutput(const QString& role) override;
    void changeVolume(std::int64_t balance, std::int64_t level) override;
    void pauseAt(double seconds) override;
    void play() override;
    void playAt(double seconds) override;
    void setRate(double rate) override;
    stoppedsound::Stop soundStop(double from) const override;
    bool streamOpenFailed() const override;

    // PreviewLibrary: the library object, sort mode 0.
    bool isStream(std::int64_t record) const override;
    bool resolveFile(std::int64_t record) override;
    QString titleAndArtist(std::int64_t record) const override;
    QString bpm(std::int64_t record) const override;
    void setBpm(std::int64_t record, const QString& text) override;
    int volumeLevel(std::int64_t record) const override;
    double cueInSeconds(std::int64_t record) const override;
    QString pitchOffset(std::int64_t record) const override;

    // PreviewStrip.
    void showIdle() override;
    void showPreviewing(const QString& titleAndArtist, const QString& bpm, int volume) override;
    bool idle() const override;
    QString timeText() const override;
    void setTimeText(const QString& text) override;
    void setKnobMaximum(std::int64_t hundredths) override;
    void setKnobPosition(std::int64_t hundredths) override;
    void showTappedBpm(const QString& bpm) override;
    bool locked() const override;

    // PreviewDeckHost.
    previewrouting::Inputs routing() const override;
    void reapplyCrossfader() override;
    void reportOpenFailure(std::int64_t record, double openResult) override;
    void tellSoundStopped(std::int64_t record, const stoppedsound::Stop& stop) override;
    double tapBpm() override;
    void restartBpmSave() override;

  private:
    explicit FormPreviewDeck(form1& window);
    void showStrip(bool on);
    void connectStrip();
    class SaveSteps;

    form1& w_;
    PreviewDeck deck_;
    PreviewBpmSave bpmSave_;
};
