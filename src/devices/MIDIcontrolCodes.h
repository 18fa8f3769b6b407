#pragma once
// The MIDI mapping window "MIDI Control Settings": the preset menu, the list of the 111
// mappable functions with their MIDI status and code, the controller options (learn, clear,
// input modes, jog sensitivity, inverse crossfader and pitch, specific channels) and the
// preset buttons. One instance for the program's life, built hidden at start-up; its
// opening selects the stored preset (setting 3091) and makes it live. Leaving it hides it.
//
// The window's state is the mapping model beside it (MidiMapping): every change to a control
// goes into the model and ends in updateValues, so the live mapping follows the window.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "devices/MidiLearner.h"
#include "devices/MidiListTypeAhead.h"
#include "devices/MidiMapping.h"
#include "devices/MidiPresetMenu.h"
#include "devices/MidiPresetPrompts.h"
#include "platform/midi/MidiSystem.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class ZuBevelButton;
class QTableWidget;

class MIDIcontrolCodes final : public QDialog {
    Q_OBJECT

  public:
    // `prompts` null: the desktop's dialogs. Builds the controls and runs the opening.
    explicit MIDIcontrolCodes(MidiPresetPrompts* prompts = nullptr, QWidget* parent = nullptr);
    ~MIDIcontrolCodes() override;

    // The folders presets come from; set before the opening runs (tests), else the program's.
    struct Folders {
        QStringList builtIn;
        QString user;  // empty: "MIDI Presets" of the data folder
    };
    static void setFoldersForTesting(std::optional<Folders> folders);

    // Properties other areas read.
    MidiMapping& mapping() { return mapping_; }
    const QList<QPair<QString, QString>>& devices() const { return menu_.devices(); }
    int builtInPresetCount() const { return menu_.builtInPresetCount(); }
    const MidiPresetMenu& presetMenu() const { return menu_; }
    QString selectedCaption() const;
    int selectedRow() const;
    bool MidiLearnSet = false;
    bool consoleOn = false;
    // The source of the most recent input (the MIDI runtime's), which learning takes the
    // device's manufacturer and model from; unset or empty: no device known.
    std::function<std::optional<platform::midi::Endpoint>()> inputSource;
    // The cell of the most recent click in the list, which a double-click edits.
    int clickedRow = 0;
    int clickedColumn = 0;

    // Places the window over the main window on its first showing (its top 3 points above the
    // main window's library and playlist area, centred across it), then shows it modally.
    void showDialog(QWidget* mainWindow, int areaTop);
    // A preset document opened with the program: the window fades in without holding the
    // program, and the document is imported into it.
    void openPresetDocument(const QString& path);

    // Preset management.
    void RefreshPresetsList();
    void selectRow(int row);  // by code: runs Presets_Change, writes nothing back
    void Presets_Change();
    void Presets_MouseDown();  // writes back the selected user preset
    void PresetNew_Action();
    void PresetDup_Action();
    void PresetRename_Action();
    void PresetDelete_Action();
    void PresetImport_Action();
    void PresetExport_Action();
    bool ImportPresetFile(const QString& path);
    void OKButton_Action();
    // Escape closes the window as its close box does: through OK.
    void reject() override;
    // The program quits: the selected user preset written back (when its file still exists)
    // and the selection stored.
    void quitWriteBack();
    void MidiLearnToggle();
    // MIDI learn: the dispatcher's message into the selected row (see MidiLearn); with no row
    // selected the operator is asked to select one first, and the first row is selected.
    void MidiLearnData(std::int64_t status, std::int64_t data1, std::int64_t value, bool shift,
                       const QPair<QString, QString>& padsModes);
    // The learn button's click: learning off, or on over a user preset; over "None" or a
    // built-in preset the operator is told to copy it first and learning stays off.
    void MidiLearn_Action();
    // The console button's click: incoming messages to the debug log, or no longer.
    void Console_Action();
    // Editing the list by hand.
    void Midilist_CellClick(int row, int column);
    // Edits the clicked cell (the code cell when the label was clicked) of a user preset;
    // over "None" or a built-in preset the guide to copying it runs instead.
    void Midilist_DoubleClick();
    // The type-ahead search; true when the key is used up.
    bool Midilist_KeyDown(const QString& text, bool shift);
    void Midilist_MouseDown();
    // The selected row's status and code to "0" (built-in presets too: only their live
    // mapping changes, they are never saved).
    void clear_Action();
    // The row the list's selection holds, or -1.
    int selectedListRow() const;
    // The guide that has the operator copy the selected built-in preset (or start a new
    // one) before editing or learning, then says how to go on.
    void helpPreset();
    void updateValues() { mapping_.updateValues(); }
    QString userFolder() const;

    // The controls, by the names the layout gives them.
    QPushButton* OKButton = nullptr;
    QLabel* StaticText22 = nullptr;
    QComboBox* Presets = nullptr;
    QTableWidget* Midilist = nullptr;
    QPushButton *PresetExport = nullptr, *PresetImport = nullptr, *PresetNew = nullptr,
                *PresetDup = nullptr, *PresetDelete = nullptr, *PresetRename = nullptr;
    QFrame* Separator1 = nullptr;
    QPushButton* Console = nullptr;
    QWidget* Group = nullptr;
    QCheckBox *useSpecificChannels = nullptr, *inverseCrossfader = nullptr, *inversePitch = nullptr;
    QPushButton* clear = nullptr;
    QComboBox *jogWheelMode = nullptr, *pitchMode = nullptr, *gainMode = nullptr,
              *crossfaderMode = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr;
    QSlider* JogSensitivity = nullptr;
    ZuBevelButton* MidiLearn = nullptr;
    // Says why MIDI is off (no sequencer on this machine); hidden while MIDI works.
    QLabel* sequencerNote = nullptr;
    void setSequencerNote(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // "c" shows or hides the console button; a click on the background drops the selection.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void layoutColumns();
    void buildControls();
    void connectHandlers();
    void Event_Open();
    void showMapping();  // the controls from the model
    void writeBack(bool quitting);
    bool userRowSelected() const;
    QString selectedFile() const;
    QString chooseFile(const QString& title, const QString& suggested);
    void saveInto(const QString& path);
    void Midilist_CellChanged(int row, int column);
    void modeChanged();
    void recordSendingDevice();

    MidiMapping mapping_;
    MidiLearner learn_;
    MidiPresetMenu menu_;
    MidiListTypeAhead typeAhead_;
    MidiPresetPrompts defaultPrompts_;
    MidiPresetPrompts& prompts_;
    bool showing_ = false;  // the controls are being filled from the model
    bool firstAdjusted_ = false;
};
