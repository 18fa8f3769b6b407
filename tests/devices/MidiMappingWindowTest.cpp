// The MIDI mapping window on fixture preset folders: the preset menu and its devices, the
// first start, choosing, New, Rename (also onto its own file), Delete, Import and Export with
// scripted file panels, the height-only layout, and the list's editing by hand: double-click,
// type-ahead, Clear, the learn button, the console and the guide to copying a built-in preset.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

#include "controls/SkinColor.h"
#include "controls/ZuBevelButton.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"
#include "platform/TickClock.h"
#include "tools/DebugLog.h"

namespace {

class ScriptedMidiPrompts final : public MidiPresetPrompts {
  public:
    std::deque<QString> files;  // answers of the file panels, in order; empty: Cancel
    bool deleteAnswer = true;
    QStringList messages;

    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return next();
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        return next();
    }
    bool confirmDelete(QWidget*, const QString&) override { return deleteAnswer; }
    void message(QWidget*, const QString& text) override { messages << text; }
    // The guide: its first question's answer, and the messages of its last word.
    CopyAnswer copyAnswer = CopyAnswer::Cancel;
    QStringList copyQuestions, guides;
    CopyAnswer copyBuiltIn(QWidget*, const QString& text, const QString&) override {
        copyQuestions << text;
        return copyAnswer;
    }
    void guide(QWidget*, const QString& text, const QString&, const QString& button) override {
        guides << button + QStringLiteral(": ") + text;
    }

  private:
    std::optional<QString> next() {
        if (files.empty()) return std::nullopt;
        const QString answer = files.front();
        files.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
};

class MidiMappingWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        prefs = std::make_unique<ZuPreferences>(root.filePath(QStringLiteral("prefs.ini")));
        prefs->Init();
        savedPrefs = encodedecode::ZuPrefs();
        encodedecode::setZuPrefs(prefs.get());
        QDir(root.path()).mkpath(QStringLiteral("resources/MIDI Presets"));
        QDir(root.path()).mkpath(QStringLiteral("user"));
        builtIn("resources/MIDI Presets/Zeta Console.rizu", "Zeta", "Z1", "144", "10");
        builtIn("resources/alpha pads.rizu", "Akai", "MPD", "144", "36");
        builtIn("resources/readme.txt", "", "", "0", "0");
        user("Club", "Numark", "Mixtrack", "176", "7");
        user("bar", "", "", "144", "1");
        MIDIcontrolCodes::setFoldersForTesting(
            MIDIcontrolCodes::Folders{{root.filePath(QStringLiteral("resources/MIDI Presets")),
                                       root.filePath(QStringLiteral("resources"))},
                                      root.filePath(QStringLiteral("user"))});
        encodedecode::resWrite(QString(), SettingsIds::MidiPreset, QFileInfo(), true);
    }
    void TearDown() override {
        MIDIcontrolCodes::setFoldersForTesting(std::nullopt);
        MIDIcc::reset();
        encodedecode::setZuPrefs(savedPrefs);
    }

    void builtIn(const char* relative, const char* maker, const char* model, const char* status,
                 const char* code) {
        MidiMapping m;
        m.presetName = QFileInfo(QString::fromLatin1(relative)).completeBaseName();
        m.manufacturer = QString::fromLatin1(maker);
        m.modelName = QString::fromLatin1(model);
        m.SetCode(QStringLiteral("LeftPlay"), QString::fromLatin1(status),
                  QString::fromLatin1(code));
        ASSERT_TRUE(midipreset::SaveCodes(root.filePath(QString::fromLatin1(relative)), m).ok());
    }
    void user(const char* name, const char* maker, const char* model, const char* status,
              const char* code) {
        builtIn(QStringLiteral("user/%1.rizu").arg(QLatin1String(name)).toLatin1().constData(),
                maker, model, status, code);
    }
    QString userFile(const char* name) const {
        return root.filePath(QStringLiteral("user/") + QLatin1String(name));
    }

    QTemporaryDir root;
    std::unique_ptr<ZuPreferences> prefs;
    ZuPreferences* savedPrefs = nullptr;
    ScriptedMidiPrompts prompts;
};

TEST_F(MidiMappingWindowTest, TheMenuListsNoneBuiltInsASeparatorAndUserPresets) {
    MIDIcontrolCodes w(&prompts);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.presetMenu().captions(),
              (QStringList{"None", "alpha pads", "Zeta Console", QString(), "bar", "Club"}));
    EXPECT_EQ(w.builtInPresetCount(), 3);
    ASSERT_EQ(w.devices().size(), 6);
    EXPECT_EQ(w.devices()[0], (QPair<QString, QString>{"!!!", "!!!"}));
    EXPECT_EQ(w.devices()[1], (QPair<QString, QString>{"Akai", "MPD"}));
    EXPECT_EQ(w.devices()[3], (QPair<QString, QString>{"!!!", "!!!"}));
    EXPECT_EQ(w.devices()[5], (QPair<QString, QString>{"Numark", "Mixtrack"}));
    // First start: "None", everything unassigned and the preset buttons off.
    EXPECT_EQ(w.selectedRow(), 0);
    EXPECT_FALSE(w.Group->isEnabled());
    for (QPushButton* b : {w.PresetDup, w.PresetDelete, w.PresetRename, w.PresetExport})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(w.Midilist->rowCount(), 111);
    EXPECT_TRUE(w.Midilist->isColumnHidden(0));
}

TEST_F(MidiMappingWindowTest, StartUpNeverChoosesTheSeparator) {
    MIDIcontrolCodes w(&prompts);
    const MidiPresetList list = midiPresetList(w);
    ASSERT_EQ(list.rows.size(), list.deviceList.size());
    // Nothing stored: "None", not the separator's empty caption.
    EXPECT_EQ(choosePresetRow(QString(), std::nullopt, list), 0);
    EXPECT_EQ(choosePresetRow(QStringLiteral("club"), std::nullopt, list), 5);
    EXPECT_EQ(choosePresetRow(QStringLiteral("Custom"), QStringLiteral("Mixtrack"), list), 0);
    EXPECT_EQ(choosePresetRow(QStringLiteral("bar"), QStringLiteral("Mixtrack"), list), 5);
}

TEST_F(MidiMappingWindowTest, TheStoredPresetIsSelectedAndLive) {
    encodedecode::resWrite(QStringLiteral("CLUB"), SettingsIds::MidiPreset, QFileInfo(), true);
    MIDIcontrolCodes w(&prompts);
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Club"));
    EXPECT_EQ(MIDIcc::LeftPlay, 176 * 256 + 7);
    EXPECT_TRUE(w.PresetRename->isEnabled());
    // A built-in: live, not changeable.
    w.selectRow(1);
    EXPECT_EQ(MIDIcc::LeftPlay, 144 * 256 + 36);
    EXPECT_FALSE(w.PresetDelete->isEnabled());
    EXPECT_TRUE(w.PresetDup->isEnabled());
    // OK stores the choice and hides the window.
    w.OKButton_Action();
    EXPECT_EQ(encodedecode::resRead(SettingsIds::MidiPreset), QStringLiteral("alpha pads"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
}

TEST_F(MidiMappingWindowTest, NewWritesAnEmptyPresetAndSelectsIt) {
    MIDIcontrolCodes w(&prompts);
    prompts.files = {userFile("Studio")};
    w.PresetNew_Action();
    ASSERT_TRUE(QFileInfo::exists(userFile("Studio.rizu")));
    EXPECT_EQ(encodedecode::MacType(QFileInfo(userFile("Studio.rizu"))), QStringLiteral("mPRE"));
    EXPECT_EQ(encodedecode::MacCreator(QFileInfo(userFile("Studio.rizu"))), QStringLiteral("KELV"));
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Studio"));
    EXPECT_TRUE(w.mapping().useSpecificChannels);
    EXPECT_EQ(w.mapping().crossfaderMode, 2);
    // A change in the list is written back at the next mouse-down on the menu.
    w.mapping().SetCode(QStringLiteral("LeftCue"), QStringLiteral("144"), QStringLiteral("5"));
    w.Presets_MouseDown();
    MidiMapping read;
    ASSERT_TRUE(midipreset::LoadCodes(userFile("Studio.rizu"), read).ok());
    EXPECT_EQ(read.row(QStringLiteral("LeftCue"))->code, QStringLiteral("5"));
}

TEST_F(MidiMappingWindowTest, RenameMovesThePresetAndNeverDeletesItsOwnFile) {
    encodedecode::resWrite(QStringLiteral("Club"), SettingsIds::MidiPreset, QFileInfo(), true);
    MIDIcontrolCodes w(&prompts);
    prompts.files = {userFile("Club.rizu")};  // onto itself
    w.PresetRename_Action();
    EXPECT_TRUE(QFileInfo::exists(userFile("Club.rizu")));
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Club"));

    prompts.files = {userFile("Lounge.RIZU")};
    w.PresetRename_Action();
    EXPECT_FALSE(QFileInfo::exists(userFile("Club.rizu")));
    EXPECT_TRUE(QFileInfo::exists(userFile("Lounge.RIZU")));
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Lounge"));
    EXPECT_EQ(MIDIcc::LeftPlay, 176 * 256 + 7);
}

TEST_F(MidiMappingWindowTest, DeleteFallsBackToNone) {
    encodedecode::resWrite(QStringLiteral("bar"), SettingsIds::MidiPreset, QFileInfo(), true);
    MIDIcontrolCodes w(&prompts);
    prompts.deleteAnswer = false;
    w.PresetDelete_Action();
    EXPECT_TRUE(QFileInfo::exists(userFile("bar.rizu")));
    prompts.deleteAnswer = true;
    w.PresetDelete_Action();
    EXPECT_FALSE(QFileInfo::exists(userFile("bar.rizu")));
    EXPECT_EQ(w.selectedRow(), 0);
    EXPECT_EQ(MIDIcc::LeftPlay, 0);
}

TEST_F(MidiMappingWindowTest, ImportStoresACopyAndExportNamesThePresetAfterItsFile) {
    MIDIcontrolCodes w(&prompts);
    // A preset in the older form (encoded codes, delta switches) from elsewhere.
    const QString foreign = root.filePath(QStringLiteral("Old Controller.rizu"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<presetName>Old Controller</presetName>\n<gainDelta value=\"True\"/>\n"
        "<function>\n<name>RightPlay</name>\n<status></status>\n<code>&h903C</code>\n</"
        "function>\n");
    f.close();
    prompts.files = {foreign};
    w.PresetImport_Action();
    ASSERT_TRUE(QFileInfo::exists(userFile("Old Controller.rizu")));
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Old Controller"));
    EXPECT_EQ(MIDIcc::RightPlay, 144 * 256 + 60);
    MidiMapping copy;
    ASSERT_TRUE(midipreset::LoadCodes(userFile("Old Controller.rizu"), copy).ok());
    EXPECT_EQ(copy.row(QStringLiteral("RightPlay"))->status, QStringLiteral("144"));

    // A file that cannot be read: the message, nothing stored.
    prompts.files = {root.filePath(QStringLiteral("missing.rizu"))};
    w.PresetImport_Action();
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("The MIDI Preset file was not found."));

    const QString club = root.filePath(QStringLiteral("Club"));
    prompts.files = {club};
    w.PresetExport_Action();
    MidiMapping exported;
    ASSERT_TRUE(midipreset::LoadCodes(club + QStringLiteral(".rizu"), exported).ok());
    EXPECT_EQ(exported.presetName, QStringLiteral("Club"));
    EXPECT_EQ(w.mapping().presetName, QStringLiteral("Old Controller"));
}

TEST_F(MidiMappingWindowTest, OnlyTheHeightChanges) {
    MIDIcontrolCodes w(&prompts);
    // A close button only, no minimise or zoom button.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Its own background, the system's window colour.
    EXPECT_EQ(w.palette().color(QPalette::Window), SkinColor::systemWindowBackground());
    EXPECT_EQ(w.minimumSize(), QSize(380, 400));
    EXPECT_EQ(w.maximumSize(), QSize(380, 32000));
    for (const auto& [height, list, ok] :
         std::vector<std::tuple<int, int, int>>{{400, 53, 360}, {600, 253, 560}}) {
        w.resize(380, height);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Midilist->height(), list) << height;
        EXPECT_EQ(w.OKButton->y(), ok) << height;
        EXPECT_EQ(w.Presets->y(), 13);
    }
    w.hide();
}

// Tab goes from the preset menu through the list, OK and the preset buttons to the options.
TEST_F(MidiMappingWindowTest, TabGoesFromThePresetMenuThroughTheListToTheOptions) {
    MIDIcontrolCodes w(&prompts);
    w.Console->show();
    w.Group->setEnabled(true);
    for (QWidget* b :
         std::initializer_list<QWidget*>{w.PresetExport, w.PresetDelete, w.PresetRename, w.clear})
        b->setEnabled(true);
    QList<QWidget*> order;
    QWidget* at = w.Presets;
    do {
        if (at->focusPolicy() & Qt::TabFocus) order << at;
        at = at->nextInFocusChain();
    } while (at != w.Presets && order.size() < 40);
    const QList<QWidget*> expected{w.Presets,
                                   w.Midilist,
                                   w.OKButton,
                                   w.PresetExport,
                                   w.PresetImport,
                                   w.PresetNew,
                                   w.PresetDup,
                                   w.PresetDelete,
                                   w.PresetRename,
                                   w.Console,
                                   w.useSpecificChannels,
                                   w.inverseCrossfader,
                                   w.clear,
                                   w.inversePitch,
                                   w.jogWheelMode,
                                   w.pitchMode,
                                   w.gainMode,
                                   w.crossfaderMode,
                                   w.JogSensitivity,
                                   w.MidiLearn};
    EXPECT_EQ(order.mid(0, expected.size()), expected);
}

// The mapping window fades in modal and OK fades it out, which ends the modal showing.
TEST_F(MidiMappingWindowTest, ShowDialogFadesInModalAndOkFadesOut) {
    MIDIcontrolCodes w(&prompts);
    bool modal = false;
    QTimer::singleShot(0, &w, [&] {
        modal = w.isVisible() && QApplication::activeModalWidget() == &w;
        w.OKButton->click();
    });
    QTimer::singleShot(10000, &w, [&w] { w.hide(); });  // a hung dialog fails, never waits
    w.showDialog(nullptr, 0);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(w.isVisible());
}

// The function's name takes 60 % of the list's room and the two codes 20 % each, so every
// name reads whole; and every label's text fits its box.
TEST_F(MidiMappingWindowTest, TheListsColumnsShareItsWidthAndTheNamesFit) {
    MIDIcontrolCodes w(&prompts);
    w.show();
    QCoreApplication::processEvents();
    const int room = w.Midilist->viewport()->width();
    EXPECT_NEAR(w.Midilist->columnWidth(1), room * 0.6, 1);
    EXPECT_NEAR(w.Midilist->columnWidth(2), room * 0.2, 1);
    EXPECT_EQ(w.Midilist->columnWidth(1) + w.Midilist->columnWidth(2) + w.Midilist->columnWidth(3),
              room);
    ASSERT_GT(w.Midilist->rowCount(), 0);
    const QFontMetrics metrics(w.Midilist->font());
    for (int row = 0; row < w.Midilist->rowCount(); ++row) {
        const QString name = w.Midilist->item(row, 1)->text();
        EXPECT_LE(metrics.horizontalAdvance(name) + 8, w.Midilist->columnWidth(1))
            << name.toStdString();
    }
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap()) continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
    w.hide();
}

// The note that MIDI is off stands where no other control does, at every height, and its
// text fits its line.
TEST_F(MidiMappingWindowTest, TheSequencerNoteCoversNoOtherControl) {
    MIDIcontrolCodes w(&prompts);
    w.setSequencerNote(MidiRuntime::noSequencerNote());
    const auto placeIn = [&](const QWidget* c) {
        return QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
    };
    for (int height : {468, 400, 600}) {
        SCOPED_TRACE(height);
        w.resize(380, height);
        w.show();
        QCoreApplication::processEvents();
        const QRect note = placeIn(w.sequencerNote);
        ASSERT_TRUE(w.sequencerNote->isVisible());
        EXPECT_TRUE(w.rect().contains(note));
        EXPECT_LE(w.sequencerNote->fontMetrics().horizontalAdvance(w.sequencerNote->text()),
                  note.width());
        for (QWidget* c : w.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                                 qobject_cast<QLabel*>(c) || qobject_cast<QAbstractSlider*>(c) ||
                                 qobject_cast<QTableWidget*>(c);
            if (!control || c == w.sequencerNote || !c->isVisible()) continue;
            if (qobject_cast<QTableWidget*>(c->parentWidget()) ||
                qobject_cast<QComboBox*>(c->parentWidget()))
                continue;  // the list's and the pop-ups' own parts
            EXPECT_FALSE(placeIn(c).intersects(note))
                << c->metaObject()->className() << " "
                << (qobject_cast<QAbstractButton*>(c) ? qobject_cast<QAbstractButton*>(c)->text()
                                                      : QString())
                       .toStdString();
        }
    }
    w.hide();
}

TEST_F(MidiMappingWindowTest, DoubleClickEditsTheClickedCellOfAUserPresetOnly) {
    encodedecode::resWrite(QStringLiteral("Club"), SettingsIds::MidiPreset, QFileInfo(), true);
    MIDIcontrolCodes w(&prompts);
    w.show();
    // The label of row 5 stands for its code cell; the status cell is edited as clicked.
    for (const auto& [column, edited] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 3}}) {
        SCOPED_TRACE(column);
        w.Midilist_CellClick(5, column);
        w.Midilist_DoubleClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Midilist->currentColumn(), edited);
        EXPECT_EQ(w.Midilist->currentRow(), 5);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && focused != w.Midilist && w.Midilist->isAncestorOf(focused))
            << "the cell's editor is open";
        w.Midilist->setFocus();  // closes the editor
    }
    // The list's own clicks: a double-click on row 6's label opens its code cell.
    QWidget* cells = w.Midilist->viewport();
    const QPoint label = w.Midilist->visualItemRect(w.Midilist->item(6, 1)).center();
    QTest::mouseClick(cells, Qt::LeftButton, {}, label);
    QTest::mouseDClick(cells, Qt::LeftButton, {}, label);
    EXPECT_EQ(w.clickedRow, 6);
    EXPECT_EQ(w.Midilist->currentColumn(), 3);
    EXPECT_EQ(w.Midilist->currentRow(), 6);
    w.Midilist->setFocus();
    // A typed text is kept as typed and goes live at once.
    w.Midilist->item(1, 2)->setText(QStringLiteral(" 145 "));
    EXPECT_EQ(w.mapping().rows[1].status, QStringLiteral(" 145 "));
    w.Midilist->item(1, 3)->setText(QStringLiteral("36s"));
    EXPECT_EQ(w.mapping().rows[1].code, QStringLiteral("36s"));
    // A text that is no code would read as 0 and take the function off its control: the
    // cell shows the code it had, and a message says why.
    for (const auto& [column, typed] : std::vector<std::pair<int, QString>>{
             {2, "loud"}, {2, "&hz"}, {3, "x36"}, {3, ""}, {3, "36/x"}}) {
        SCOPED_TRACE(typed.toStdString());
        prompts.messages.clear();
        w.Midilist->item(1, column)->setText(typed);
        EXPECT_EQ(w.mapping().rows[1].status, QStringLiteral(" 145 "));
        EXPECT_EQ(w.mapping().rows[1].code, QStringLiteral("36s"));
        EXPECT_EQ(w.Midilist->item(1, column)->text().trimmed(),
                  column == 2 ? QStringLiteral("145") : QStringLiteral("36s"));
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].startsWith(QStringLiteral("\u201c") + typed +
                                                   QStringLiteral("\u201d is no MIDI")))
            << prompts.messages[0].toStdString();
    }
    EXPECT_TRUE(prompts.copyQuestions.isEmpty());
    // Over a built-in preset the guide asks instead, and nothing is edited.
    w.selectRow(1);
    w.Midilist_CellClick(4, 2);
    w.Midilist_DoubleClick();
    EXPECT_EQ(prompts.copyQuestions,
              QStringList{"First let\u2019s create a copy of the built-in \u201calpha pads\u201d "
                          "preset."});
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("alpha pads"));
    w.hide();
}

TEST_F(MidiMappingWindowTest, TypeAheadFindsByBeginningThenAnywhereAndRestartsAfterAPause) {
    platform::ManualTickClock clock;
    MIDIcontrolCodes w(&prompts);
    const auto type = [&](const QString& keys, bool shift = false) {
        bool used = false;
        for (const QChar c : keys) {
            clock.advance(10);
            used = w.Midilist_KeyDown(QString(c), shift);
        }
        return used;
    };
    const auto label = [&] {
        const int row = w.selectedListRow();
        return row < 0 ? QString() : w.Midilist->item(row, 1)->text();
    };
    EXPECT_TRUE(type(QStringLiteral("rig")));
    EXPECT_TRUE(label().startsWith(QStringLiteral("Right"))) << label().toStdString();
    clock.advance(91);
    EXPECT_TRUE(type(QStringLiteral("pitch")));
    EXPECT_EQ(label(), QStringLiteral("Left Pitch/Tempo")) << "no label begins with it";
    // A control key joins the text too: the letters after it find nothing until a pause.
    clock.advance(91);
    EXPECT_FALSE(w.Midilist_KeyDown(QStringLiteral("\r"), false)) << "Return goes to the list";
    w.Midilist->clearSelection();
    EXPECT_TRUE(type(QStringLiteral("rig"))) << "printable keys are used up";
    EXPECT_EQ(w.selectedListRow(), -1);
    // Shift+C that finds nothing shows the console button; again hides it.
    ASSERT_FALSE(w.Console->isVisibleTo(&w));
    type(QStringLiteral("C"), true);
    EXPECT_TRUE(w.Console->isVisibleTo(&w));
    type(QStringLiteral("C"), true);
    EXPECT_FALSE(w.Console->isVisibleTo(&w));
    // The list's own keys reach the search.
    clock.advance(91);
    w.show();
    QTest::keyClicks(w.Midilist, QStringLiteral("rig"));
    EXPECT_TRUE(label().startsWith(QStringLiteral("Right")));
    // An arrow joins the search as its character and goes on to the list, which moves down;
    // the letters after it find nothing.
    clock.advance(91);
    const int before = w.selectedListRow();
    QTest::keyClick(w.Midilist, Qt::Key_Down);
    EXPECT_EQ(w.Midilist->currentRow(), before + 1);
    QTest::keyClicks(w.Midilist, QStringLiteral("left"));
    EXPECT_EQ(w.Midilist->currentRow(), before + 1);
    w.hide();
}

TEST_F(MidiMappingWindowTest, ClearWorksWhileARowIsSelectedAndTheConsoleLogs) {
    encodedecode::resWrite(QStringLiteral("Club"), SettingsIds::MidiPreset, QFileInfo(), true);
    MIDIcontrolCodes w(&prompts);
    w.show();
    EXPECT_FALSE(w.clear->isEnabled());
    w.Midilist->selectRow(1);  // Left Play, mapped to 176/7
    ASSERT_EQ(MIDIcc::LeftPlay, 176 * 256 + 7);
    EXPECT_TRUE(w.clear->isEnabled());
    w.clear->click();
    EXPECT_EQ(w.mapping().rows[1].status, QStringLiteral("0"));
    EXPECT_EQ(w.mapping().rows[1].code, QStringLiteral("0"));
    EXPECT_EQ(MIDIcc::LeftPlay, 0);
    // A click on the window's background drops the selection, and Clear with it.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(140, 440));
    EXPECT_EQ(w.selectedListRow(), -1);
    EXPECT_FALSE(w.clear->isEnabled());
    // Clear acts on a built-in preset's live mapping too.
    w.selectRow(1);
    w.Midilist->selectRow(1);
    EXPECT_TRUE(w.clear->isEnabled());
    w.clear_Action();
    EXPECT_EQ(MIDIcc::LeftPlay, 0);

    // "c" on the window shows the console button, a second hides it; its clicks log.
    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_TRUE(w.Console->isVisible());
    w.Console->click();
    EXPECT_TRUE(w.consoleOn);
    w.Console->click();
    EXPECT_FALSE(w.consoleOn);
    debuglog::logMe();
    ASSERT_NE(debuglog::EditField1(), nullptr);
    const QString log = debuglog::EditField1()->toPlainText();
    EXPECT_LT(log.indexOf(QStringLiteral("Console On...")),
              log.indexOf(QStringLiteral("Console Off...")));
    EXPECT_GE(log.indexOf(QStringLiteral("Console On...")), 0);
    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_FALSE(w.Console->isVisible());
    w.hide();
}

TEST_F(MidiMappingWindowTest, TheLearnButtonOverACustomPresetAndTheGuideOverABuiltIn) {
    encodedecode::resWrite(QStringLiteral("Club"), SettingsIds::MidiPreset, QFileInfo(), true);
    MIDIcontrolCodes w(&prompts);
    const auto clickLearn = [&] {
        w.MidiLearn->setValue(!w.MidiLearn->value());
        w.MidiLearn_Action();
    };
    clickLearn();
    EXPECT_TRUE(w.MidiLearnSet);
    clickLearn();
    EXPECT_FALSE(w.MidiLearnSet);
    clickLearn();
    w.selectRow(5);  // another preset chosen: learning ends
    EXPECT_FALSE(w.MidiLearnSet);
    EXPECT_FALSE(w.MidiLearn->value());

    // Over a built-in: Cancel, and Continue with the file panel cancelled, change nothing.
    w.selectRow(1);
    for (const auto answer :
         {MidiPresetPrompts::CopyAnswer::Cancel, MidiPresetPrompts::CopyAnswer::Continue}) {
        prompts.copyAnswer = answer;
        prompts.files = {QString()};
        clickLearn();
        EXPECT_FALSE(w.MidiLearn->value());
        EXPECT_FALSE(w.MidiLearnSet);
        EXPECT_EQ(w.selectedCaption(), QStringLiteral("alpha pads"));
    }
    EXPECT_TRUE(prompts.guides.isEmpty());
    // Continue with a file: the copy is selected, learning is on at its first row.
    prompts.copyAnswer = MidiPresetPrompts::CopyAnswer::Continue;
    prompts.files = {userFile("Pads copy")};
    clickLearn();
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Pads copy"));
    EXPECT_TRUE(QFileInfo::exists(userFile("Pads copy.rizu")));
    EXPECT_TRUE(w.MidiLearnSet);
    EXPECT_TRUE(w.MidiLearn->value());
    EXPECT_EQ(w.selectedListRow(), 0);
    ASSERT_EQ(prompts.guides.size(), 1);
    EXPECT_TRUE(prompts.guides[0].startsWith(QStringLiteral("Let\u2019s Go!: ")))
        << prompts.guides[0].toStdString();
    EXPECT_EQ(MIDIcc::LeftPlay, 144 * 256 + 36) << "the copy holds the built-in's mapping";

    // From a double-click over a built-in, New: learning stays off and the guide says "OK".
    clickLearn();
    w.selectRow(1);
    prompts.copyAnswer = MidiPresetPrompts::CopyAnswer::New;
    prompts.files = {userFile("Fresh")};
    w.Midilist_CellClick(3, 1);
    w.Midilist_DoubleClick();
    EXPECT_EQ(w.selectedCaption(), QStringLiteral("Fresh"));
    EXPECT_FALSE(w.MidiLearnSet);
    ASSERT_EQ(prompts.guides.size(), 2);
    EXPECT_TRUE(prompts.guides[1].startsWith(QStringLiteral("OK: You can now double-click")));
    EXPECT_EQ(MIDIcc::LeftPlay, 0) << "a new preset starts unassigned";
}

}  // namespace
