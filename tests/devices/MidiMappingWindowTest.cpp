// The MIDI mapping window on fixture preset folders: the preset menu and its devices, the
// first start, choosing, New, Rename (also onto its own file), Delete, Import and Export with
// scripted file panels, and the height-only layout.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <deque>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"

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

}  // namespace
