/*
 * Runs the window in which a controller's MIDI mapping is chosen, edited, learned and saved.
 * Everything turns on mapping_: a preset file is loaded into it, showMapping copies it to the
 * controls, typed cells, options and learned messages change it, and writeBack saves it to the
 * selected user preset. Edits stay in memory until the preset menu is pressed, the window is
 * closed or the program quits. Creating, copying, renaming or importing a preset ends in
 * RefreshPresetsList, which selects by mapping_.presetName and loads that preset again, so the
 * name must be right by then.
 */
#include "devices/MIDIcontrolCodes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

#include "controls/SkinColor.h"
#include "controls/ZuBevelButton.h"
#include "controls/ZuListboxBasic.h"
#include "controls/ZuSlider.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "devices/MIDIcc.h"
#include "devices/MidiPresetFile.h"
#include "platform/TickClock.h"
#include "platform/files/FolderMaking.h"
#include "platform/text/DeliveredKeyText.h"
#include "tools/DebugLog.h"
#include "tools/WindowEffects.h"

namespace {

constexpr int kWidth = 380;
// The height for which the control positions in buildControls are written. resizeEvent measures
// every other height against it, so the two must change together.
constexpr int kHeight = 468;
// The option group's corner in the window. Positions of controls inside the group are also written
// in window coordinates, and inGroup takes this corner off them.
constexpr QPoint kGroupOrigin{5, 171};
constexpr QRect kNoteArea{5, 450, 370, 16};

// Holds no value unless setFoldersForTesting has been called; userFolder and RefreshPresetsList
// look here before they turn to the real folders.
std::optional<MIDIcontrolCodes::Folders>& testFolders() {
    static std::optional<MIDIcontrolCodes::Folders> folders;
    return folders;
}

// Controls below the list keep their distance to the window's bottom edge.
struct BottomLocked {
    QWidget* control;
    // The control's y while the window is kHeight tall, not its present one.
    int top;
};

QFont smallFont(bool bold) {
    QFont f;
    f.setPointSizeF(f.pointSizeF() * 0.85);
    f.setBold(bold);
    return f;
}

QString desktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Why a typed cell was refused, with the forms its column takes.
QString noCodeText(const QString& typed, bool statusColumn) {
    // The typed text goes in by a single arg call, so a "%1" that the user typed is shown as it is
    // and not replaced in turn.
    return statusColumn ? QStringLiteral(
                              "\u201c%1\u201d is no MIDI status. A status begins with "
                              "a number, such as 144 or &h90.")
                              .arg(typed)
                        : QStringLiteral(
                              "\u201c%1\u201d is no MIDI code. A code begins with a "
                              "number, such as 36, 36s, 36L, 36sM or 36/37.")
                              .arg(typed);
}

}  // namespace

// Has to be called before the window is constructed to affect the first fill, since the
// constructor already reads the folders. An empty user folder falls back to the real one, whereas
// the built-in list is used even when empty; no value at all restores both.
void MIDIcontrolCodes::setFoldersForTesting(std::optional<Folders> folders) {
    testFolders() = std::move(folders);
}

// The order matters: the controls must exist before they are connected, and connecting after
// buildControls keeps the start values set there from reaching the handlers. Event_Open comes last
// because it fills those controls and loads the stored preset. Without prompts from the caller the
// window uses its own defaults.
MIDIcontrolCodes::MIDIcontrolCodes(MidiPresetPrompts* prompts, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      learn_([] { return platform::ticks(); }),
      prompts_(prompts ? *prompts : defaultPrompts_) {
    setWindowTitle(TR::TRMIDIControlCodes());
    resize(kWidth, kHeight);
    // The smallest and largest widths are equal, so the user can change only the height. That is
    // why resizeEvent deals with vertical distances alone.
    setMinimumSize(kWidth, 400);
    setMaximumSize(kWidth, 32000);
    buildControls();
    connectHandlers();
    catchAll("MIDIcontrolCodes.Open", [this] { Event_Open(); });
}

MIDIcontrolCodes::~MIDIcontrolCodes() = default;

// Creates the controls at their places for a window of kWidth by kHeight. Each gets the window or
// Group as its parent, which deletes it, so the raw pointers need no cleanup. Nothing is connected
// yet, so values may be set here freely.
void MIDIcontrolCodes::buildControls() {
    const auto button = [](QWidget* parent, const QString& caption, QRect r) {
        auto* b = new QPushButton(caption, parent);
        b->setGeometry(r);
        return b;
    };
    // Turns window coordinates into the group's: a check box written at 20, 428 lands at 15, 257
    // inside Group.
    const auto inGroup = [](QRect r) { return r.translated(-kGroupOrigin); };
    OKButton = button(this, TR::TROK(), {280, 428, 80, 20});
    OKButton->setDefault(true);
    // Along the bottom edge, under the option boxes and the OK button, where nothing else
    // stands.
    sequencerNote = new QLabel(this);
    sequencerNote->setGeometry(kNoteArea);
    sequencerNote->setFont(smallFont(false));
    sequencerNote->hide();
    StaticText22 = new QLabel(TR::TRPresets_col(), this);
    StaticText22->setGeometry(5, 13, 86, 20);
    StaticText22->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Presets = new QComboBox(this);
    Presets->setGeometry(101, 13, 234, 20);
    // A stand-by entry for when no presets folder is available. RefreshPresetsList clears it and
    // puts the menu's rows in its place.
    Presets->addItem(QStringLiteral("Custom"));
    // The filter sees the mouse press before the menu opens, which is the moment the present
    // preset has to be saved.
    Presets->installEventFilter(this);
    Midilist = new ZuListboxBasic(this);
    Midilist->setColumnCount(4);
    Midilist->setGeometry(-1, 46, 382, 121);
    Midilist->setFont(smallFont(false));
    Midilist->setHorizontalHeaderLabels(
        {QStringLiteral("#FunctionCode"), TR::TRFunction(), TR::TRMIDIStatus(), TR::TRMIDICode()});
    // The hidden first column carries the row's key, so that a row keeps its identity whatever
    // language its visible label is in.
    Midilist->setColumnHidden(0, true);
    Midilist->verticalHeader()->hide();
    Midilist->verticalHeader()->setDefaultSectionSize(16);
    Midilist->setSelectionMode(QAbstractItemView::SingleSelection);
    Midilist->setSelectionBehavior(QAbstractItemView::SelectRows);
    Midilist->setAlternatingRowColors(true);
    Midilist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Midilist->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Midilist->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the double-click edits
    // Two filters are needed because the events arrive at different widgets: keys at the list
    // itself, mouse presses and size changes at its viewport.
    Midilist->installEventFilter(this);
    Midilist->viewport()->installEventFilter(this);
    PresetExport = button(this, TR::TRExport(), {280, 339, 80, 20});
    PresetImport = button(this, TR::TRImport(), {280, 307, 80, 20});
    PresetNew = button(this, TR::TRNew(), {280, 179, 80, 20});
    PresetDup = button(this, TR::TRDuplicate(), {280, 211, 80, 20});
    PresetDelete = button(this, TR::TRDelete(), {280, 275, 80, 20});
    PresetRename = button(this, TR::TRRename(), {280, 243, 80, 20});
    // These three act on a user preset's own file, so they stay off until Presets_Change finds
    // such a row selected.
    PresetExport->setEnabled(false);
    PresetDelete->setEnabled(false);
    PresetRename->setEnabled(false);
    Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setGeometry(261, 179, 1, 269);
    Console = button(this, QStringLiteral("Console"), {280, 396, 80, 20});
    Console->hide();
    Group = new QWidget(this);
    // The group reaches down to 171 + 286 = 457 and so overlaps the note, which starts at 450.
    // Hence the raise of the note further down.
    Group->setGeometry(kGroupOrigin.x(), kGroupOrigin.y(), 263, 286);
    const auto check = [&](const QString& caption, QRect r) {
        auto* c = new QCheckBox(caption, Group);
        c->setGeometry(inGroup(r));
        c->setFont(smallFont(true));
        return c;
    };
    const auto label = [&](const QString& text, QRect r, Qt::Alignment align) {
        auto* l = new QLabel(text, Group);
        l->setGeometry(inGroup(r));
        l->setFont(smallFont(true));
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    const auto popup = [&](const QStringList& items, QRect r) {
        auto* p = new QComboBox(Group);
        p->addItems(items);
        p->setGeometry(inGroup(r));
        p->setFont(smallFont(false));
        return p;
    };
    useSpecificChannels = check(TR::TRUseSpecificChannels(), {20, 428, 197, 20});
    inverseCrossfader = check(TR::TRUseInverseCrossfaderValues(), {20, 380, 197, 20});
    clear = button(Group, TR::TRClear(), inGroup({180, 179, 63, 20}));
    clear->setEnabled(false);
    inversePitch = check(TR::TRUseInversePitchValues(), {20, 404, 197, 20});
    jogWheelMode = popup(MidiMapping::modeItems(), {126, 245, 117, 20});
    Label1 = label(TR::TRJogWheel(), {20, 244, 97, 20}, Qt::AlignRight);
    pitchMode = popup(MidiMapping::pitchModeItems(), {126, 326, 117, 20});
    Label2 = label(TR::TRPitch(), {20, 325, 97, 20}, Qt::AlignRight);
    gainMode = popup(MidiMapping::modeItems(), {126, 353, 117, 20});
    Label3 = label(TR::TRGain(), {20, 352, 97, 20}, Qt::AlignRight);
    crossfaderMode = popup(MidiMapping::modeItems(), {126, 299, 117, 20});
    Label4 = label(TR::TRCrossfader(), {20, 298, 97, 20}, Qt::AlignRight);
    Label5 = label(QStringLiteral("Variable Input Options:"), {20, 215, 224, 20}, Qt::AlignLeft);
    JogSensitivity = new ZuSlider(Group);
    JogSensitivity->setGeometry(inGroup({126, 277, 117, 20}));
    JogSensitivity->setRange(MidiMapping::kSliderMinimum, MidiMapping::kSliderMaximum);
    JogSensitivity->setSingleStep(1);
    JogSensitivity->setPageStep(20);
    JogSensitivity->setValue(MidiMapping::kSliderDefault);
    JogSensitivity->setTracking(false);  // a new value when the user lets go
    Label6 = label(TR::TRJogSensitivity(), {20, 271, 97, 20}, Qt::AlignRight);
    MidiLearn = new ZuBevelButton(TR::TRMIDILearnMode(), Group);
    MidiLearn->setGeometry(inGroup({20, 179, 148, 22}));
    MidiLearn->setPushStyle(1);
    sequencerNote->raise();  // above the option group's empty bottom strip
    // The keyboard goes from the preset menu through the list and the buttons to the options.
    QWidget* order[] = {Presets,
                        Midilist,
                        OKButton,
                        PresetExport,
                        PresetImport,
                        PresetNew,
                        PresetDup,
                        PresetDelete,
                        PresetRename,
                        Console,
                        useSpecificChannels,
                        inverseCrossfader,
                        clear,
                        inversePitch,
                        jogWheelMode,
                        pitchMode,
                        gainMode,
                        crossfaderMode,
                        JogSensitivity,
                        MidiLearn};
    // Each call places one control directly after the one before it, so the pairs must be linked
    // from front to back to form a single chain.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MIDIcontrolCodes::connectHandlers() {
    // Wraps a handler so that it runs inside catchAll under its own name. The wrapper takes no
    // arguments, and Qt then drops those of the signal; handlers that need the row and column are
    // written out below instead.
    const auto handle = [](const char* name, auto body) {
        return [name, body] { catchAll(name, body); };
    };
    connect(OKButton, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.OKButton.Action", [this] { OKButton_Action(); }));
    // The activated signal comes from a choice by the user and not from setCurrentIndex. Code that
    // changes the row itself therefore goes through selectRow, which calls the handler.
    connect(Presets, qOverload<int>(&QComboBox::activated), this,
            handle("MIDIcontrolCodes.Presets.Change", [this] { Presets_Change(); }));
    connect(PresetNew, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.PresetNew.Action", [this] { PresetNew_Action(); }));
    connect(PresetDup, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.PresetDup.Action", [this] { PresetDup_Action(); }));
    connect(PresetRename, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.PresetRename.Action", [this] { PresetRename_Action(); }));
    connect(PresetDelete, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.PresetDelete.Action", [this] { PresetDelete_Action(); }));
    connect(PresetImport, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.PresetImport.Action", [this] { PresetImport_Action(); }));
    connect(PresetExport, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.PresetExport.Action", [this] { PresetExport_Action(); }));
    connect(MidiLearn, &ZuBevelButton::Action, this,
            handle("MIDIcontrolCodes.MidiLearn.Action", [this] { MidiLearn_Action(); }));
    connect(Console, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.Console.Action", [this] { Console_Action(); }));
    connect(clear, &QPushButton::clicked, this,
            handle("MIDIcontrolCodes.clear.Action", [this] { clear_Action(); }));
    const std::pair<QComboBox*, const char*> popups[] = {
        {jogWheelMode, "MIDIcontrolCodes.jogWheelMode.Change"},
        {pitchMode, "MIDIcontrolCodes.pitchMode.Change"},
        {gainMode, "MIDIcontrolCodes.gainMode.Change"},
        {crossfaderMode, "MIDIcontrolCodes.crossfaderMode.Change"}};
    // Unlike activated, this signal also fires when the program sets the index, so showMapping has
    // to block it while it fills the menus. The check boxes and the slider below need the same
    // care.
    for (const auto& [p, name] : popups)
        connect(p, qOverload<int>(&QComboBox::currentIndexChanged), this,
                handle(name, [this] { modeChanged(); }));
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {useSpecificChannels, "MIDIcontrolCodes.useSpecificChannels.Action"},
        {inverseCrossfader, "MIDIcontrolCodes.inverseCrossfader.Action"},
        {inversePitch, "MIDIcontrolCodes.inversePitch.Action"}};
    for (const auto& [c, name] : boxes)
        connect(c, &QCheckBox::toggled, this, handle(name, [this] { modeChanged(); }));
    connect(JogSensitivity, &QSlider::valueChanged, this,
            handle("MIDIcontrolCodes.JogSensitivity.ValueChanged", [this] { modeChanged(); }));
    // Fires for a finished edit and also when an item is replaced by code, which is why
    // showMapping silences the list first.
    connect(Midilist, &QTableWidget::cellChanged, this, [this](int row, int column) {
        catchAll("MIDIcontrolCodes.Midilist.CellLostFocus",
                 [&] { Midilist_CellChanged(row, column); });
    });
    connect(Midilist, &QTableWidget::cellPressed, this, [this](int row, int column) {
        catchAll("MIDIcontrolCodes.Midilist.CellClick", [&] { Midilist_CellClick(row, column); });
    });
    connect(Midilist, &QTableWidget::cellDoubleClicked, this,
            handle("MIDIcontrolCodes.Midilist.DoubleClick", [this] { Midilist_DoubleClick(); }));
    connect(Midilist, &QTableWidget::itemSelectionChanged, this,
            handle("MIDIcontrolCodes.Midilist.Change",
                   [this] { clear->setEnabled(selectedListRow() >= 0); }));
}

// An empty result means there is no place to keep user presets. Callers test for it, because QDir
// would take an empty path as the current folder.
QString MIDIcontrolCodes::userFolder() const {
    if (testFolders() && !testFolders()->user.isEmpty()) return testFolders()->user;
    const QString data = encodedecode::libpath();
    if (data.isEmpty()) return {};
    return QDir(data).absoluteFilePath(QStringLiteral("MIDI Presets"));
}

void MIDIcontrolCodes::showDialog(QWidget* mainWindow, int areaTop) {
    catchAll("MIDIcontrolCodes.showDialog", [&] {
        // The window is placed once, centred over the main window, and later openings leave it
        // where the user put it. With the main window at 100 and 1000 wide, the left edge is 100 +
        // 500 - 190 = 410. A call without a main window leaves the placing to a later one.
        if (!firstAdjusted_ && mainWindow) {
            firstAdjusted_ = true;
            const QRect main = mainWindow->frameGeometry();
            move(main.left() + main.width() / 2 - width() / 2, main.top() + areaTop - 3);
        }
        // Modal from its first frame: the fade shows it, the modal run then holds the caller.
        setWindowModality(Qt::ApplicationModal);
        encodedecode::fadeMe(this, false);
        exec();
    });
}

// Shows the window without a modal run, so the call returns once the file is imported. If the
// window is already visible its modality is left alone, as Qt applies a change only at the next
// show.
void MIDIcontrolCodes::openPresetDocument(const QString& path) {
    catchAll("App.OpenDocument", [&] {
        if (!isVisible()) setWindowModality(Qt::NonModal);
        encodedecode::fadeMe(this, false);
        ImportPresetFile(path);
    });
}

void MIDIcontrolCodes::Event_Open() {
    QPalette own = palette();
    own.setColor(QPalette::Window, SkinColor::systemWindowBackground());
    setPalette(own);
    setAutoFillBackground(true);
    hide();
    // The empty mapping is built and shown first, so the list has its rows even if the folder is
    // missing and the function returns early.
    mapping_.InitMidiList();
    showMapping();
    const QString folder = userFolder();
    if (folder.isEmpty()) return;
    platform::makeFolders(folder);
    // Stored by OK or at quit. It has to be read after InitMidiList and before RefreshPresetsList,
    // which uses it to pick the row to load.
    mapping_.presetName = encodedecode::resRead(SettingsIds::MidiPreset);
    RefreshPresetsList();
}

// Rebuilds the menu's rows and the combo box from the folders. Row n of the box must remain row n
// of menu_.rows(), because the selected index is used to look up the file. It ends by loading the
// selected preset, which replaces what mapping_ held, so edits worth keeping must be saved before
// the call.
void MIDIcontrolCodes::RefreshPresetsList() {
    const QStringList builtIn =
        testFolders() ? testFolders()->builtIn
                      : MidiPresetMenu::builtInFolders(MidiPresetMenu::resourcesFolder());
    menu_.refresh(builtIn, userFolder(),
                  [this](const QString& problem) { prompts_.message(this, problem); });
    const QSignalBlocker quiet(Presets);
    Presets->clear();
    for (const MidiPresetRow& row : menu_.rows()) {
        // A separator counts as an item in a QComboBox, so it keeps the indexes of both lists in
        // step.
        if (row.kind == MidiPresetRow::Kind::Separator)
            Presets->insertSeparator(Presets->count());
        else
            Presets->addItem(row.caption);
    }
    selectRow(menu_.rowNamed(mapping_.presetName));
}

// Moves the selection silently and then runs the change handler once itself. The handler thus runs
// even when the index is the same as before, which is what reloads a preset after its file was
// rewritten.
void MIDIcontrolCodes::selectRow(int row) {
    {
        const QSignalBlocker quiet(Presets);
        Presets->setCurrentIndex(row);
    }
    Presets_Change();
}

int MIDIcontrolCodes::selectedRow() const { return Presets->currentIndex(); }

QString MIDIcontrolCodes::selectedCaption() const { return Presets->currentText(); }

bool MIDIcontrolCodes::userRowSelected() const { return menu_.isUserRow(selectedRow()); }

QString MIDIcontrolCodes::selectedFile() const {
    const int row = selectedRow();
    // Covers no selection (-1) and the time before the menu has been filled, when the box shows an
    // entry for which menu_ has no row.
    if (row < 0 || row >= int(menu_.rows().size())) return {};
    return menu_.rows()[row].file;
}

// Flips the flag and passes it on to the button, so the two agree afterwards. Callers check one of
// them first, as a call in the wrong state would switch learning on.
void MIDIcontrolCodes::MidiLearnToggle() {
    MidiLearnSet = !MidiLearnSet;
    MidiLearn->setValue(MidiLearnSet);
}

void MIDIcontrolCodes::setSequencerNote(const QString& text) {
    // An empty text hides the line. The tool tip repeats the text because the label is a single
    // line of fixed width and may cut a long one.
    sequencerNote->setText(text);
    sequencerNote->setToolTip(text);
    sequencerNote->setVisible(!text.isEmpty());
}

void MIDIcontrolCodes::MidiLearn_Action() {
    // The button's own value says what the user asked for, MidiLearnSet what is in force.
    // Switching off is allowed on any row; switching on has to pass the preset check first.
    if (!MidiLearn->value()) {
        if (MidiLearnSet) MidiLearnToggle();
        return;
    }
    // "None" and the built-in presets are not learned into: a copy is made first.
    if (selectedRow() < builtInPresetCount()) {
        helpPreset();
        return;
    }
    if (!MidiLearnSet) MidiLearnToggle();
}

void MIDIcontrolCodes::Console_Action() {
    consoleOn = !consoleOn;
    debuglog::logline(consoleOn ? QStringLiteral("Console On...")
                                : QStringLiteral("Console Off..."));
}

// Takes one incoming message to the selected row: it is logged if the console is on, dropped if it
// cannot be learned, and otherwise handed to learn_, which may ask the user before it replaces a
// code. The list is redrawn only if the learner reports success.
void MIDIcontrolCodes::MidiLearnData(std::int64_t status, std::int64_t data1, std::int64_t value,
                                     bool shift, const QPair<QString, QString>& padsModes) {
    catchAll("MIDIcontrolCodes.MidiLearnData Part 0", [&] {
        if (consoleOn)
            debuglog::logline(QStringLiteral("s:%1 c:%2 v:%3").arg(status).arg(data1).arg(value));
    });
    if (status >= 160 && status <= 175) return;  // polyphonic key pressure is never learned
    // Without a selected row there is nothing to learn into. The message is given up, and the
    // first row is selected so that the next one has a target.
    const int row = selectedListRow();
    if (row < 0) {
        prompts_.message(
            this,
            TR::TRSelectAnItemFromTheFunctionList_andThenPressTheButtonOnYourMIDIControlerForThatFucntion_());
        Midilist->selectRow(0);
        return;
    }
    catchAll("MIDIcontrolCodes.MidiLearnData Part 3", [this] { recordSendingDevice(); });
    catchAll("MIDIcontrolCodes.MidiLearnData Part 5", [&] {
        const MidiLearner::Message m{status, data1,           value,
                                     shift,  padsModes.first, padsModes.second};
        if (!learn_.learn(mapping_, row, m, [this](const QString& explanation) {
                return prompts_.keepOtherCode(this, explanation);
            }))
            return;
        showMapping();
        // showMapping has replaced the list's items, so the row is selected again and stays the
        // target of the next message.
        Midilist->selectRow(row);
    });
}

// The preset keeps the maker and model of the controller it was learned from, by which the
// start-up finds that controller's destination again. A name the device does not give
// leaves the one learned before.
void MIDIcontrolCodes::recordSendingDevice() {
    if (!inputSource) return;
    const std::optional<platform::midi::Endpoint> source = inputSource();
    if (!source) return;
    if (!source->model().isEmpty()) mapping_.modelName = source->model();
    if (!source->manufacturer.isEmpty()) mapping_.manufacturer = source->manufacturer;
}

void MIDIcontrolCodes::Presets_Change() {
    // Learning ends before another mapping is loaded; otherwise a message meant for the former
    // preset could land in the new one.
    if (MidiLearn->value()) MidiLearnToggle();
    const int row = selectedRow();
    // Row 0 is "None" and -1 no selection. Both give an empty mapping with the option group and
    // the file buttons off, since there is no preset to act on.
    if (row <= 0) {
        mapping_.InitMidiList();
        showMapping();
        updateValues();
        for (QWidget* w : {static_cast<QWidget*>(Group), static_cast<QWidget*>(PresetDelete),
                           static_cast<QWidget*>(PresetRename), static_cast<QWidget*>(PresetExport),
                           static_cast<QWidget*>(PresetDup)})
            w->setEnabled(false);
        return;
    }
    if (row >= int(menu_.rows().size()) || menu_.rows()[row].kind == MidiPresetRow::Kind::Separator)
        return;
    PresetDup->setEnabled(true);
    Group->setEnabled(true);
    const bool user = userRowSelected();
    const QString file = selectedFile();
    if (user) {
        // Switched on before the file is read, so a user preset that fails to load can still be
        // deleted or renamed.
        for (QPushButton* b : {PresetDelete, PresetRename, PresetExport}) b->setEnabled(true);
    }
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        prompts_.message(this, user ? QStringLiteral("Error loading your custom MIDI Preset file.")
                                    : QStringLiteral("Error loading built-in MIDI Preset file."));
        return;
    }
    const midipreset::Outcome read = midipreset::LoadCodes(file, mapping_);
    if (!read.ok()) prompts_.message(this, read.message);
    // Runs after a failed read as well, so the window shows what mapping_ really holds at that
    // point.
    showMapping();
    updateValues();
    if (!user) {
        for (QPushButton* b : {PresetDelete, PresetRename, PresetExport}) b->setEnabled(false);
    }
}

// Saves mapping_ to the selected user preset and leaves "None" and the built-in rows alone. While
// quitting, a file that has vanished is reported and not created anew; at other times only a
// missing path stops the save.
void MIDIcontrolCodes::writeBack(bool quitting) {
    if (!userRowSelected()) return;
    const QString file = selectedFile();
    if (file.isEmpty() || (quitting && !QFileInfo::exists(file))) {
        prompts_.message(this,
                         QStringLiteral("There was an error saving your custom preset file."));
        return;
    }
    const midipreset::Outcome saved = midipreset::SaveCodes(file, mapping_);
    if (!saved.ok()) prompts_.message(this, saved.message);
}

// Choosing another row loads its file over mapping_, so the edits are written now, while the old
// row is still the selected one.
void MIDIcontrolCodes::Presets_MouseDown() { writeBack(false); }

// Mouse presses and size changes are only observed and go on to their widget. A key is swallowed
// only if Midilist_KeyDown used it, so the list still handles the others in its own way.
bool MIDIcontrolCodes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Presets && event->type() == QEvent::MouseButtonPress)
        catchAll("MIDIcontrolCodes.Presets.MouseDown", [this] { Presets_MouseDown(); });
    if (watched == Midilist->viewport() && event->type() == QEvent::MouseButtonPress)
        catchAll("MIDIcontrolCodes.Midilist.MouseDown", [this] { Midilist_MouseDown(); });
    // The viewport's size, not the window's, is watched because it also changes when the scroll
    // bar appears or goes.
    if (watched == Midilist->viewport() && event->type() == QEvent::Resize) layoutColumns();
    if (watched == Midilist && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool used = catchAll("MIDIcontrolCodes.Midilist.KeyDown", [&] {
            // The arrows join the search as their characters 28 to 31, as every key does.
            return Midilist_KeyDown(keytext::delivered(key->key(), key->text()),
                                    key->modifiers() & Qt::ShiftModifier);
        });
        if (used) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// An empty result means the user cancelled, and callers stop there before they have changed
// anything.
QString MIDIcontrolCodes::chooseFile(const QString& title, const QString& suggested) {
    const std::optional<QString> chosen = prompts_.saveFile(this, title, userFolder(), suggested);
    return chosen ? midipreset::withExtension(*chosen) : QString();
}

// A failure is reported to the user but not returned, so the caller carries on with its next step.
void MIDIcontrolCodes::saveInto(const QString& path) {
    const midipreset::Outcome saved = midipreset::SaveCodes(path, mapping_);
    if (!saved.ok()) prompts_.message(this, saved.message);
}

void MIDIcontrolCodes::PresetNew_Action() {
    const QString path = chooseFile(QStringLiteral("New MIDI Preset"),
                                    QStringLiteral("New Preset") + midipreset::kExtension);
    if (path.isEmpty()) return;
    // Reached only after a file was chosen, so cancelling leaves the mapping as it was. Mode 0 is
    // "Delta Edge" and mode 2 "Absolute". The new name and these values must be in mapping_ before
    // the save, because the refresh reads them back from the file.
    mapping_.clearCodes();
    mapping_.jogWheelMode = 0;
    mapping_.crossfaderMode = mapping_.gainMode = mapping_.pitchMode = 2;
    mapping_.inverseCrossfader = mapping_.inversePitch = false;
    mapping_.useSpecificChannels = true;
    mapping_.presetName = midipreset::captionOf(QFileInfo(path).fileName());
    mapping_.manufacturer.clear();
    mapping_.modelName.clear();
    mapping_.comments.clear();
    updateValues();
    saveInto(path);
    RefreshPresetsList();
}

// Writes the present mapping, unsaved edits included, under a new name. The source file is not
// touched, which makes this the way from a built-in preset to one that can be edited.
void MIDIcontrolCodes::PresetDup_Action() {
    const QString path =
        chooseFile(QStringLiteral("Duplicate MIDI Preset"),
                   selectedCaption() + QStringLiteral(" copy") + midipreset::kExtension);
    if (path.isEmpty()) return;
    mapping_.presetName = midipreset::captionOf(QFileInfo(path).fileName());
    saveInto(path);
    RefreshPresetsList();
}

// Renaming writes the mapping to the new file and then removes the old one. The old path is taken
// at the start, before the name changes and the menu is rebuilt.
void MIDIcontrolCodes::PresetRename_Action() {
    if (!userRowSelected()) return;
    const QString oldFile = selectedFile();
    const QString path = chooseFile(QStringLiteral("Rename MIDI Preset"),
                                    selectedCaption() + midipreset::kExtension);
    if (path.isEmpty()) return;
    mapping_.presetName = midipreset::captionOf(QFileInfo(path).fileName());
    saveInto(path);
    // Renamed onto its own file (the same name, or only its letter case changed on a folder
    // that ignores case): the write above is the preset, nothing is deleted.
    const bool sameFile =
        QFileInfo(path).absoluteFilePath() == QFileInfo(oldFile).absoluteFilePath() ||
        (QFileInfo::exists(path) && QFileInfo::exists(oldFile) &&
         QFileInfo(path).canonicalFilePath() == QFileInfo(oldFile).canonicalFilePath());
    // The old file goes only if the new one is there, so a save that produced no file does not
    // cost the user the preset.
    if (!sameFile && QFileInfo::exists(path) && QFileInfo::exists(oldFile)) QFile::remove(oldFile);
    RefreshPresetsList();
}

void MIDIcontrolCodes::PresetDelete_Action() {
    if (!userRowSelected()) return;
    if (!prompts_.confirmDelete(this, selectedCaption())) return;
    const QString file = selectedFile();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        prompts_.message(this, QStringLiteral("Could not find the preset file to delete."));
        return;
    }
    QFile::remove(file);
    // The deleted preset's name selects nothing now (unless another row carries it).
    RefreshPresetsList();
}

// Loads the file into mapping_, shows it and makes it current, then stores it in the user's
// folder. A read error ends it before the window is redrawn. Without a user folder the mapping
// stays in use for now, but false is returned because it was not kept.
bool MIDIcontrolCodes::ImportPresetFile(const QString& path) {
    const midipreset::Outcome read = midipreset::LoadCodes(path, mapping_);
    if (!read.ok()) {
        prompts_.message(this, read.message);
        return false;
    }
    showMapping();
    updateValues();
    const QString folder = userFolder();
    if (folder.isEmpty()) {
        prompts_.message(
            this,
            QStringLiteral("The imported file could not be saved into the MIDI Presets folder."));
        return false;
    }
    // Stored under its own name, with the extension the list needs to show it.
    const QString destination =
        QDir(folder).absoluteFilePath(midipreset::withExtension(QFileInfo(path).fileName()));
    // Importing the user's own preset file onto itself rewrites it in place.
    saveInto(destination);
    // Selects by the preset name now in mapping_, not by the path just written.
    RefreshPresetsList();
    return true;
}

void MIDIcontrolCodes::PresetImport_Action() {
    const std::optional<QString> chosen =
        prompts_.openFile(this, QStringLiteral("Import MIDI Preset"), desktopFolder());
    if (!chosen) return;
    if (!QFileInfo::exists(*chosen)) {
        prompts_.message(this, QStringLiteral("The MIDI Preset file was not found."));
        return;
    }
    ImportPresetFile(*chosen);
}

void MIDIcontrolCodes::PresetExport_Action() {
    const std::optional<QString> chosen =
        prompts_.saveFile(this, QStringLiteral("Export MIDI Preset"), desktopFolder(),
                          selectedCaption() + midipreset::kExtension);
    if (!chosen) return;
    const QString path = midipreset::withExtension(*chosen);
    // The exported file should carry the name of its own file, while the window goes on with the
    // present preset. Without putting the name back, the next RefreshPresetsList would look for
    // the exported one.
    const QString kept = mapping_.presetName;
    mapping_.presetName = midipreset::captionOf(QFileInfo(path).fileName());
    saveInto(path);
    mapping_.presetName = kept;
}

// Learning stops first, so that no message changes the mapping while it is being saved. The
// caption is stored for Event_Open to find at the next start, and the fade comes last, once
// everything is written.
void MIDIcontrolCodes::OKButton_Action() {
    if (MidiLearn->value()) MidiLearnToggle();
    updateValues();
    writeBack(false);
    encodedecode::resWrite(selectedCaption(), SettingsIds::MidiPreset, QFileInfo(), true);
    encodedecode::fadeMe(this, true);
}

// The quit version of OK: it stores the same things but does not fade the window or touch the
// learn button.
void MIDIcontrolCodes::quitWriteBack() {
    writeBack(true);
    encodedecode::resWrite(selectedCaption(), SettingsIds::MidiPreset, QFileInfo(), true);
}

void MIDIcontrolCodes::closeEvent(QCloseEvent* event) {
    catchAll("MIDIcontrolCodes.CancelClose", [&] {
        // At quit the close is accepted. Otherwise the event is ignored, since accepting it would
        // go against the fade that is already hiding the window.
        if (encodedecode::quitnow()) {
            quitWriteBack();
            event->accept();
            return;
        }
        // The close box is OK: the window stays alive, hidden.
        OKButton_Action();
        event->ignore();
    });
}

// The dialog's own reject only hides the window, which would leave the preset unwritten, the
// choice unstored and MIDI learn on while nobody sees it: the next press of a controller
// would be learned into the selected row and go live. The close request goes the close box's
// way instead.
void MIDIcontrolCodes::reject() { close(); }

// "0,60%,20%,20%": the function's name takes three fifths of the room the scroll bar
// leaves, the status and the code a fifth each.
void MIDIcontrolCodes::layoutColumns() {
    // The code column takes what is left after rounding, so the three fill the room exactly: 382
    // splits into 229, 76 and 77.
    const int room = Midilist->viewport()->width();
    const int name = room * 60 / 100, status = room * 20 / 100;
    Midilist->setColumnWidth(1, name);
    Midilist->setColumnWidth(2, status);
    Midilist->setColumnWidth(3, room - name - status);
}

void MIDIcontrolCodes::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The list takes up the whole difference and the controls below it move by the same amount. At
    // a height of 568 it is 100: the list grows from 121 to 221 and OK moves from 428 to 528. At
    // the minimum of 400 it is -68, leaving a list of 53.
    const int d = height() - kHeight;
    Midilist->setGeometry(-1, 46, 382, 121 + d);
    const BottomLocked locked[] = {{OKButton, 428},          {PresetExport, 339},
                                   {PresetImport, 307},      {PresetNew, 179},
                                   {PresetDup, 211},         {PresetDelete, 275},
                                   {PresetRename, 243},      {Separator1, 179},
                                   {Console, 396},           {sequencerNote, kNoteArea.y()},
                                   {Group, kGroupOrigin.y()}};
    // Each place is worked out from the design position and not from the present one, so repeated
    // resizing adds up no drift. The options are not listed because they move with Group; a new
    // control below the list needs an entry.
    for (const BottomLocked& l : locked) l.control->move(l.control->x(), l.top + d);
}

// Copies mapping_ to the list and the option controls, the opposite way to modeChanged. The
// blockers and showing_ both keep this from being taken for user input, which would write
// half-filled controls back into the mapping.
void MIDIcontrolCodes::showMapping() {
    showing_ = true;
    const QSignalBlocker quietList(Midilist);
    Midilist->setRowCount(int(mapping_.rows.size()));
    for (int i = 0; i < int(mapping_.rows.size()); ++i) {
        const MidiMappingRow& r = mapping_.rows[i];
        const QString cells[] = {r.key, r.label, r.status, r.code};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c < 2) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table owns its items and deletes the one replaced here, so an item pointer
            // fetched before showMapping must not be used after it.
            Midilist->setItem(i, c, item);
        }
    }
    const auto setIndex = [](QComboBox* box, int index) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    };
    setIndex(jogWheelMode, mapping_.jogWheelMode);
    setIndex(crossfaderMode, mapping_.crossfaderMode);
    setIndex(pitchMode, mapping_.pitchMode);
    setIndex(gainMode, mapping_.gainMode);
    const auto setBox = [](QCheckBox* box, bool on) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    setBox(inverseCrossfader, mapping_.inverseCrossfader);
    setBox(inversePitch, mapping_.inversePitch);
    setBox(useSpecificChannels, mapping_.useSpecificChannels);
    {
        const QSignalBlocker quiet(JogSensitivity);
        JogSensitivity->setValue(mapping_.jogSensitivity);
    }
    showing_ = false;
}

// One handler serves all the option controls and reads every one of them, whichever changed. That
// is sound only while they all show mapping_, hence the return while showMapping is filling them.
void MIDIcontrolCodes::modeChanged() {
    if (showing_) return;
    mapping_.jogWheelMode = jogWheelMode->currentIndex();
    mapping_.crossfaderMode = crossfaderMode->currentIndex();
    mapping_.pitchMode = pitchMode->currentIndex();
    mapping_.gainMode = gainMode->currentIndex();
    mapping_.inverseCrossfader = inverseCrossfader->isChecked();
    mapping_.inversePitch = inversePitch->isChecked();
    mapping_.useSpecificChannels = useSpecificChannels->isChecked();
    mapping_.jogSensitivity = JogSensitivity->value();
    updateValues();
}

void MIDIcontrolCodes::Midilist_CellChanged(int row, int column) {
    // Only the status and code columns, 2 and 3, are input; the key and the label are not
    // editable.
    if (showing_ || row < 0 || row >= int(mapping_.rows.size()) || column < 2) return;
    QTableWidgetItem* item = Midilist->item(row, column);
    if (item == nullptr) return;
    // "None" and the built-in presets are not edited in place; the list shows them as they are.
    if (!userRowSelected()) {
        // Redrawing from mapping_ throws the typed text away.
        showMapping();
        return;
    }
    // A text that is no code would read as 0 and quietly take the function off its control:
    // the cell shows the code it had instead, and the operator is told why.
    if (!MIDIcc::readableCell(item->text(), column == 2)) {
        // The message is put together before showMapping, which deletes the item holding the typed
        // text.
        const QString refused = noCodeText(item->text(), column == 2);
        showMapping();
        Midilist->selectRow(row);
        // Told once the cell's editor has closed: the list is still committing the text.
        QTimer::singleShot(0, this, [this, refused] {
            catchAll("MIDIcontrolCodes.Midilist.CellChanged",
                     [&] { prompts_.message(this, refused); });
        });
        return;
    }
    // The text is kept exactly as typed; reading it as numbers is the encoding's business.
    (column == 2 ? mapping_.rows[row].status : mapping_.rows[row].code) = item->text();
    // The new code takes effect now, but the preset file is written only by a later writeBack.
    updateValues();
}
