// MIDI preset files: the writer's exact layout, a round trip of everything a preset holds,
// the reader's line rules on damaged and foreign files, and the device scan.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "devices/MidiPresetFile.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory of its
// own, removed again with the fixture. File names may therefore repeat between tests.
class MidiPresetFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Opening with WriteOnly truncates, so a second write under the same name replaces the first.
    // The file is closed as f goes out of scope, so its bytes are on disk before the caller passes
    // the returned path to the reader. The open is checked with EXPECT because ASSERT needs a
    // function that returns void.
    QString write(const char* name, const QByteArray& text) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
};

// The four modes all differ, so two fields swapped on the way through the file would show. The
// texts carry markup characters, an apostrophe and a non-ASCII letter, which must all come back
// unchanged.
MidiMapping samplePreset() {
    MidiMapping m;
    m.presetName = QStringLiteral("Club & <Bar>");
    m.manufacturer = QStringLiteral("Numark");
    m.modelName = QStringLiteral("Mixtrack");
    m.comments = QStringLiteral("Učitel's desk");
    m.jogWheelMode = 1;
    m.crossfaderMode = 0;
    m.gainMode = 2;
    m.pitchMode = 3;
    // The scale is not one factor over its whole range: 500 is written as .5, but 1375 stands for
    // 2.5, where a plain division by 1000 would give 1.375.
    m.jogSensitivity = 1375;  // 2.5
    m.inverseCrossfader = true;
    m.useSpecificChannels = true;
    m.SetCode(QStringLiteral("LeftPlay"), QStringLiteral("144"), QStringLiteral("36sM"));
    m.SetCode(QStringLiteral("Crossfader"), QStringLiteral("176"), QStringLiteral("20/52"));
    // A status of 0 beside a code other than 0 must survive too, so the writer can't take a zero
    // status alone as the sign of an unset row.
    m.SetCode(QStringLiteral("outLightOn"), QStringLiteral("0"), QStringLiteral("100"));
    return m;
}

TEST_F(MidiPresetFileTest, TheWriterKeepsTheFixedLayout) {
    MidiMapping m;
    m.presetName = QStringLiteral("P");
    m.jogSensitivity = 500;
    m.SetCode(QStringLiteral("LeftPlay"), QStringLiteral("144"), QStringLiteral("36"));
    // The comparison is byte for byte, so indentation, line ends and element order all count.
    // Empty texts still get their elements, the sensitivity has no leading zero, and of all the
    // rows only the one that was set gets a function entry.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<midiTable version=\"1.1\">\n"
        "   <presetName>P</presetName>\n"
        "   <manufacturer></manufacturer>\n"
        "   <modelName></modelName>\n"
        "   <comments></comments>\n"
        "   <jogWheelMode value=\"Delta Edge\"/>\n"
        "   <jogSensitivity value=\".5\"/>\n"
        "   <crossfaderMode value=\"Delta Edge\"/>\n"
        "   <gainMode value=\"Delta Edge\"/>\n"
        "   <pitchMode value=\"Delta Edge\"/>\n"
        "   <inverseCrossfader value=\"False\"/>\n"
        "   <inversePitch value=\"False\"/>\n"
        "   <useSpecificChannels value=\"False\"/>\n"
        "   <function>\n"
        "      <name>LeftPlay</name>\n"
        "      <status>144</status>\n"
        "      <code>36</code>\n"
        "   </function>\n"
        "</midiTable>\n";
    EXPECT_EQ(midipreset::presetText(m), expected);
}

TEST_F(MidiPresetFileTest, APresetReadsBackWhole) {
    const MidiMapping saved = samplePreset();
    ASSERT_TRUE(midipreset::SaveCodes(path("Club.rizu"), saved).ok());
    // Others may read a saved preset but not change it. QTemporaryFile creates files for their
    // owner alone, so a save that goes through one has to widen the mode.
    const QFile::Permissions mode = QFile::permissions(path("Club.rizu"));
    EXPECT_TRUE(mode & QFile::ReadOther);
    EXPECT_FALSE(mode & (QFile::WriteOther | QFile::WriteGroup));
    // A fresh mapping matters here: the reader keeps a text it finds no line for, so reusing the
    // saved one could hide a line that was never written.
    MidiMapping read;
    ASSERT_TRUE(midipreset::LoadCodes(path("Club.rizu"), read).ok());
    EXPECT_EQ(read.presetName, saved.presetName);
    EXPECT_EQ(read.manufacturer, saved.manufacturer);
    EXPECT_EQ(read.modelName, saved.modelName);
    EXPECT_EQ(read.comments, saved.comments);
    EXPECT_EQ(read.jogWheelMode, 1);
    EXPECT_EQ(read.crossfaderMode, 0);
    EXPECT_EQ(read.gainMode, 2);
    EXPECT_EQ(read.pitchMode, 3);
    EXPECT_EQ(read.jogSensitivity, 1375);
    EXPECT_TRUE(read.inverseCrossfader);
    EXPECT_FALSE(read.inversePitch);
    EXPECT_TRUE(read.useSpecificChannels);
    // Rows are compared by position, which needs both mappings to list the same keys in the same
    // order. Unset rows are compared as well, so a code that lands on the wrong key fails; the
    // printed key names the row.
    for (std::size_t i = 0; i < saved.rows.size(); ++i) {
        EXPECT_EQ(read.rows[i].status, saved.rows[i].status) << saved.rows[i].key.toStdString();
        EXPECT_EQ(read.rows[i].code, saved.rows[i].code) << saved.rows[i].key.toStdString();
    }
}

TEST_F(MidiPresetFileTest, SensitivityRoundTripsWithinOneSliderStep) {
    // The values take in both ends of the slider, 100 and 1900, and the steps on either side of
    // 1000. One step of error is allowed for the way through decimal text.
    for (int slider : {100, 250, 999, 1000, 1001, 1375, 1899, 1900}) {
        MidiMapping m;
        m.jogSensitivity = slider;
        ASSERT_TRUE(midipreset::SaveCodes(path("s.rizu"), m).ok());
        MidiMapping read;
        midipreset::LoadCodes(path("s.rizu"), read);
        EXPECT_NEAR(read.jogSensitivity, slider, 1) << slider;
    }
    // Sensitivities outside the slider's range stop at its ends.
    EXPECT_EQ(midipreset::sliderFromSensitivity(9.0), 1900);
    EXPECT_EQ(midipreset::sliderFromSensitivity(0.0), 100);
}

TEST_F(MidiPresetFileTest, TheReaderTakesOnlyItsOwnLines) {
    MidiMapping m;
    m.comments = QStringLiteral("kept from before");
    m.gainMode = 1;
    // The first three lines end in CR LF, a lone CR and LF. The entries further down have no
    // closing function line, so an entry must be complete once its name, status and code are read.
    const QString file =
        write("foreign.rizu",
              "<presetName>A &amp; B</presetName>\r\n"
              "<jogWheelMode value=\"absolute\"/>\r"
              "<pitchMode value=\"Absolute\" />\n"
              "<pitchDelta value=\"True\"/>\n"
              "<gainDelta value=\"False\"/>\n"
              "<function><name>LeftPause</name><status>144</status><code>1</code></function>\n"
              "<name>LeftCue</name>\n<status>144</status>\n<code>2</code>\n"
              "<function>\n<name>NoSuchKey</name>\n<status>144</status>\n<code>3</code>\n"
              "<function>\n<name>LeftStopCue</name>\n<status>144</status>\n<code>4</code>\n"
              "<function>\n<name>LeftStopCue</name>\n<status>145</status>\n<code>5</code>\n"
              "<function>\n<name>LeftRewind</name>\n<status></status>\n<code>36924</code>\n");
    // Unknown keys and lines the reader can't use don't make the load fail.
    ASSERT_TRUE(midipreset::LoadCodes(file, m).ok());
    EXPECT_EQ(m.presetName, QStringLiteral("A &amp; B")) << "no entity is decoded";
    EXPECT_EQ(m.comments, QStringLiteral("kept from before"));
    EXPECT_EQ(m.jogWheelMode, 2);
    EXPECT_EQ(m.pitchMode, 0) << "a blank before the slash matches no item; the delta line wins";
    // The 1 set before the load must not survive: the file has no gainMode line, only a gainDelta
    // line that says False.
    EXPECT_EQ(m.gainMode, 2);
    EXPECT_EQ(m.crossfaderMode, 2) << "no crossfader line: Absolute";
    EXPECT_EQ(m.jogSensitivity, 1000);
    // Joins both fields so that one comparison covers them. The row is used unchecked, so pass
    // only keys the mapping has.
    const auto code = [&m](const char* key) {
        return m.row(QString::fromLatin1(key))->status + "/" +
               m.row(QString::fromLatin1(key))->code;
    };
    // The one-line entry takes the next three lines as its name, status and code: the
    // "LeftCue" lines.
    EXPECT_EQ(code("LeftPause"), QStringLiteral("0/0"));
    EXPECT_EQ(code("LeftCue"), QStringLiteral("144/2"));
    // The key has two entries in the file, 144/4 and then 145/5; the later one wins.
    EXPECT_EQ(code("LeftStopCue"), QStringLiteral("145/5"));
    // With an empty status the code carries both numbers: 36924 = 144 * 256 + 60.
    EXPECT_EQ(code("LeftRewind"), QStringLiteral("144/60"));
}

TEST_F(MidiPresetFileTest, DamagedAndMissingFilesLeaveTheMappingAlone) {
    MidiMapping m = samplePreset();
    const midipreset::Outcome missing = midipreset::LoadCodes(path("gone.rizu"), m);
    EXPECT_TRUE(missing.message.startsWith(QStringLiteral("The MIDI Preset file is missing.\n\n")));
    EXPECT_FALSE(midipreset::LoadCodes(QString(), m).ok());
    EXPECT_EQ(m.presetName, samplePreset().presetName);

    // Bytes that are no text: an empty mapping, the texts of before, no crash.
    QByteArray garbage;
    // 151 is odd, so the product modulo 256 runs through all byte values before it repeats (0,
    // 151, 46 and so on). The 4096 bytes hold each value 16 times, line ends and zero bytes
    // included.
    for (int i = 0; i < 4096; ++i) garbage.append(static_cast<char>((i * 151) & 255));
    garbage.append("<function>\n<name>LeftPlay");  // cut off in an entry
    ASSERT_TRUE(midipreset::LoadCodes(write("damaged.rizu", garbage), m).ok());
    EXPECT_EQ(m.presetName, samplePreset().presetName);
    // A load that succeeds clears the codes first: this row held 176 before. The name above stays,
    // because texts change only when their line is found.
    EXPECT_EQ(m.row(QStringLiteral("Crossfader"))->status, QStringLiteral("0"));
    EXPECT_EQ(m.crossfaderMode, 2);
}

TEST_F(MidiPresetFileTest, ASaveReplacesTheFileWhole) {
    // The old content is far longer than the preset, so a save that wrote over it without
    // truncating would leave a tail of x behind.
    write("p.rizu", QByteArray(100000, 'x'));
    ASSERT_TRUE(midipreset::SaveCodes(path("p.rizu"), samplePreset()).ok());
    QFile f(path("p.rizu"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), midipreset::presetText(samplePreset()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.rizu")})
        << "no temporary file is left behind";
    // Missing folders are not created; the save reports failure.
    EXPECT_FALSE(midipreset::SaveCodes(path("no/such/folder/p.rizu"), samplePreset()).ok());
}

TEST_F(MidiPresetFileTest, TheDeviceScanReadsOnlyTheHeader) {
    struct Case {
        const char* text;
        const char* maker;
        const char* model;
    };
    // A file without the two elements gives empty names, not a failure. An element that follows
    // another on the same line is not seen, a later model line replaces an earlier one, and a last
    // line without its closing tag still counts.
    const Case cases[] = {
        {"<manufacturer>Numark</manufacturer>\n<modelName>Mixtrack</modelName>\n", "Numark",
         "Mixtrack"},
        {"<comments>none</comments>\n", "", ""},
        {"<manufacturer>A</manufacturer><modelName>B</modelName>\n", "A", ""},
        {"<modelName>M1</modelName>\n<modelName>M2</modelName>\n<manufacturer>X", "X", "M2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString failure;
        const auto [maker, model] = midipreset::presetDevice(write("d.rizu", c.text), &failure);
        EXPECT_TRUE(failure.isEmpty());
        EXPECT_EQ(maker, QString::fromLatin1(c.maker));
        EXPECT_EQ(model, QString::fromLatin1(c.model));
    }
    QString failure;
    midipreset::presetDevice(path("gone.rizu"), &failure);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error adding MIDI Preset to device list. (")));
}

TEST_F(MidiPresetFileTest, NamesAndExtensions) {
    EXPECT_EQ(midipreset::captionOf(QStringLiteral("Club.rizu")), QStringLiteral("Club"));
    // The extension is found whatever its case, and all that follows it goes too.
    EXPECT_EQ(midipreset::captionOf(QStringLiteral("Club.RIZU.bak")), QStringLiteral("Club"));
    EXPECT_EQ(midipreset::withExtension(QStringLiteral("/d/Club")), QStringLiteral("/d/Club.rizu"));
    // An extension in other case counts as present, so nothing is appended and its spelling stays.
    EXPECT_EQ(midipreset::withExtension(QStringLiteral("/d/Club.RIZU")),
              QStringLiteral("/d/Club.RIZU"));
}

}  // namespace
