// MIDI learn on the mapping window of the program as main() builds it: the learn button shows
// that it is on, and a message learned from a controller records that controller's maker and
// model in the preset, by which the start-up finds the controller's destination again. The
// messages come through the program's own MIDI input, from a double of the sequencer below it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "controls/ZuBevelButton.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"
#include "devices/MidiStartup.h"
#include "devices/MidiSystemDouble.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

using platform::midi::Endpoint;

Endpoint device(int client, const char* maker, const char* model, const char* port) {
    Endpoint e;
    e.client = client;
    e.port = 0;
    e.clientName = QString::fromLatin1(port);
    e.portName = QString::fromLatin1(port) + QStringLiteral(" MIDI 1");
    e.hardware = true;
    e.manufacturer = QString::fromLatin1(maker);
    e.modelName = QString::fromLatin1(model);
    return e;
}

const Endpoint kCompact = device(24, "Hercules", "DJControl Compact", "DJControl Compact");
const Endpoint kPads = device(28, "", "", "Pads");  // a device that names neither

// The program on its own data folder with the user preset "Mine" (no device learned yet)
// selected, its MIDI input connected to two controllers of a sequencer double.
class LearnProgram {
  public:
    LearnProgram() {
        qputenv("KELVARA_AUDIO", "null");
        programopening::useDataFolder(data);
        QDir(data.path()).mkpath(QStringLiteral("MIDI Presets"));
        MidiMapping mine;
        mine.presetName = QStringLiteral("Mine");
        EXPECT_TRUE(midipreset::SaveCodes(presetFile(), mine).ok());
        programopening::storeSetting(SettingsIds::MidiPreset, QStringLiteral("Mine"));
        w = programopening::openAndShow(program);
        if (!w || !w->midi) return;
        auto sequencer = std::make_unique<MidiSystemDouble>();
        sequencer->sourceList = {kCompact, kPads};
        input = sequencer.get();
        connection = startMidi(std::move(sequencer), midiPresetList(window()),
                               QStringLiteral("Mine"), [](const QString&) {});
        w->midi->connect(connection, connection.presetRow);
    }
    ~LearnProgram() {
        program.finish(0);
        MIDIcc::reset();
    }

    QString presetFile() const {
        return QDir(data.path()).filePath(QStringLiteral("MIDI Presets/Mine.rizu"));
    }
    MIDIcontrolCodes& window() { return w->midi->mapping(); }
    // The mapping window shown, over the preset "Mine".
    MIDIcontrolCodes& shown() {
        EXPECT_EQ(window().selectedCaption(), QStringLiteral("Mine"));
        window().show();
        return window();
    }
    int row(const char* key) {
        const auto& rows = window().mapping().rows;
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[std::size_t(i)].key == QLatin1String(key)) return i;
        return -1;
    }
    // A click on the function's description, where the operator picks it.
    void pick(const char* key) {
        QTableWidget* list = window().Midilist;
        QTableWidgetItem* cell = list->item(row(key), 1);
        list->scrollToItem(cell);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(cell).center());
    }
    // A note-on from a controller, as the sequencer delivers it, and the main loop's MIDI step.
    void press(const Endpoint& from, int note) {
        input->receive(from, QByteArray{} + char(0x90) + char(note) + char(127));
        QCoreApplication::processEvents();
        w->midi->midiInput();
    }

    QTemporaryDir data;
    MidiConnection connection;
    Program program;
    form1* w = nullptr;
    MidiSystemDouble* input = nullptr;
};

// The mean colour of the button's face, inside its frame.
QColor face(QWidget* button) {
    const QImage image = button->grab().toImage();
    const QRect inner = image.rect().adjusted(4, 4, -4, -4);
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x, ++n) {
            const QColor c = image.pixelColor(x, y);
            r += c.red(), g += c.green(), b += c.blue();
        }
    return QColor(int(r / n), int(g / n), int(b / n));
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

}  // namespace

TEST(MidiLearnProgram, TheLearnButtonShowsLearningIsOn) {
    LearnProgram p;
    ASSERT_TRUE(p.w && p.w->midi);
    MIDIcontrolCodes& m = p.shown();
    const QColor off = face(m.MidiLearn);
    QTest::mouseClick(m.MidiLearn, Qt::LeftButton);
    ASSERT_TRUE(m.MidiLearnSet);
    const QColor on = face(m.MidiLearn);
    EXPECT_GT(distance(on, off), 90)
        << "off " << off.name().toStdString() << ", on " << on.name().toStdString();
    QTest::mouseClick(m.MidiLearn, Qt::LeftButton);
    EXPECT_FALSE(m.MidiLearnSet);
    EXPECT_LT(distance(face(m.MidiLearn), off), 10) << "off again looks as before";
    m.hide();
}

TEST(MidiLearnProgram, ALearnedPresetKeepsItsControllerAndFindsItAgain) {
    LearnProgram p;
    ASSERT_TRUE(p.w && p.w->midi);
    MIDIcontrolCodes& m = p.shown();
    QTest::mouseClick(m.MidiLearn, Qt::LeftButton);
    ASSERT_TRUE(m.MidiLearnSet);

    p.pick("LeftPlay");
    p.press(kCompact, 36);
    const MidiMappingRow& play = m.mapping().rows[std::size_t(p.row("LeftPlay"))];
    EXPECT_EQ(play.status, QStringLiteral("144"));
    EXPECT_EQ(play.code, QStringLiteral("36"));
    EXPECT_EQ(m.mapping().manufacturer, QStringLiteral("Hercules"));
    EXPECT_EQ(m.mapping().modelName, QStringLiteral("DJControl Compact"));
    // A device that gives no maker of its own leaves the one learned before; its model is
    // its port's name.
    p.pick("RightPlay");
    QTest::qWait(150);  // not the second part of the code above
    p.press(kPads, 40);
    EXPECT_EQ(m.mapping().manufacturer, QStringLiteral("Hercules"));
    EXPECT_EQ(m.mapping().modelName, QStringLiteral("Pads MIDI 1"));
    p.pick("LeftPause");
    QTest::qWait(150);
    p.press(kCompact, 37);

    QTest::mouseClick(m.OKButton, Qt::LeftButton);
    EXPECT_FALSE(m.MidiLearnSet) << "closing the window ends learning";
    QString failure;
    const auto kept = midipreset::presetDevice(p.presetFile(), &failure);
    EXPECT_EQ(kept.first, QStringLiteral("Hercules"));
    EXPECT_EQ(kept.second, QStringLiteral("DJControl Compact"));

    // The next start finds the controller among the destinations for its lamps and meters,
    // though another device comes first, and chooses its preset.
    m.RefreshPresetsList();
    auto sequencer = std::make_unique<MidiSystemDouble>();
    sequencer->destinationList = {device(16, "Roland", "UM-ONE", "UM-ONE"), kCompact};
    const MidiConnection next = startMidi(std::move(sequencer), midiPresetList(m),
                                          QStringLiteral("Custom Pads"), [](const QString&) {});
    ASSERT_TRUE(next.currentDest.has_value());
    EXPECT_EQ(next.currentDest->client, kCompact.client);
    EXPECT_EQ(next.presetRow, m.presetMenu().rowNamed(QStringLiteral("Mine")));
}

// A preset document opened with the program: the mapping window fades in without holding the
// program, the preset goes into it and a copy into the presets folder, and it is selected.
TEST(MidiLearnProgram, AnOpenedPresetDocumentShowsTheWindowWithoutHoldingTheProgram) {
    LearnProgram p;
    ASSERT_TRUE(p.w && p.w->midi);
    QTemporaryDir elsewhere;
    MidiMapping studio;
    studio.presetName = QStringLiteral("Studio");
    studio.SetCode(QStringLiteral("LeftPlay"), QStringLiteral("144"), QStringLiteral("12"));
    const QString document = QDir(elsewhere.path()).filePath(QStringLiteral("Studio.rizu"));
    ASSERT_TRUE(midipreset::SaveCodes(document, studio).ok());
    p.program.openDocuments({document});
    MIDIcontrolCodes& m = p.window();
    ASSERT_TRUE(waitUntil([&] { return m.isVisible() && m.windowOpacity() > 0.99; }));
    EXPECT_NE(QApplication::activeModalWidget(), &m);
    EXPECT_EQ(m.selectedCaption(), QStringLiteral("Studio"));
    EXPECT_TRUE(QFileInfo::exists(
        QDir(p.data.path()).filePath(QStringLiteral("MIDI Presets/Studio.rizu"))));
    EXPECT_EQ(MIDIcc::LeftPlay, 144 * 256 + 12);
    QTest::mouseClick(m.OKButton, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !m.isVisible(); }));
}
