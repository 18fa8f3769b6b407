/*
 * Reads and writes a controller preset as line-based text with XML-like tags; there is no XML
 * parser, so each element has to stand on its own line. LoadCodes splits the file into lines and
 * lets LineReader apply them one after another to a mapping whose rows were reset first. SaveCodes
 * writes what presetText produces, in the layout LineReader expects, so the two must change
 * together. presetDevice reads just the manufacturer and model, without a mapping. None of this
 * touches the live codes: after a load the caller still has to run updateValues.
 */
#include "devices/MidiPresetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

#include "core/encodedecode_typecodes.h"
#include "devices/MIDIcc.h"
#include "platform/files/FileWriting.h"

namespace midipreset {
namespace {

// Everything but "true" is false, including the empty text of a missing attribute.
bool readBoolean(const QString& text) {
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString booleanText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The text after the opening tag, cut at the next opening or closing tag, or the line's end.
QString elementText(const QString& line, const QString& name) {
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    const qsizetype at = line.indexOf(open, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype from = at + open.size();
    qsizetype end = line.size();
    // The nearest stop wins, whichever tag it is: both "<name>a</name>" and "<name>a<name>b" give
    // "a".
    for (const QString& stop : {open, close}) {
        const qsizetype i = line.indexOf(stop, from, Qt::CaseInsensitive);
        if (i >= 0 && i < end) end = i;
    }
    return line.mid(from, end - from);
}

// The value of `<name value="..."/>`; empty without that exact opening.
QString attributeValue(const QString& line, const QString& name) {
    const QString open = QLatin1Char('<') + name + QStringLiteral(" value=\"");
    const qsizetype at = line.indexOf(open, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype from = at + open.size();
    const qsizetype end = line.indexOf(QStringLiteral("\"/>"), from);
    // Without the closing characters the value runs to the end of the line.
    return end < 0 ? line.mid(from) : line.mid(from, end - from);
}

// A value that matches no item leaves the mode as it was.
void selectItem(int& mode, const QStringList& items, const QString& value) {
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].compare(value, Qt::CaseInsensitive) == 0) {
            mode = i;
            return;
        }
    }
}

QStringList linesOf(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Pairs go first: replacing the single returns first would turn each pair into two line ends,
    // and the empty line between would shift the three lines read after a function tag.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// "##.0##": no leading zero, at least one and at most three decimals, a point.
QString sensitivityText(double s) {
    // 0.25 becomes "0.250", then "0.25", then ".25"; 1 becomes "1.000" and stops at "1.0".
    QString text = QString::number(s, 'f', 3);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QStringLiteral(".0"))) text.chop(1);
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
    return text;
}

// One line of the file, applied to the mapping; `crossfaderSeen` notes the crossfader line.
struct LineReader {
    MidiMapping& m;
    bool crossfaderSeen = false;

    // Returns how many of the following lines it took as well (a function entry takes three).
    int apply(const QStringList& lines, qsizetype i) {
        const QString& line = lines[i];
        const auto has = [&](const char* text) {
            return line.contains(QLatin1String(text), Qt::CaseInsensitive);
        };
        // The first tag that matches decides, so at most one element is taken from a line.
        if (has("<presetName>"))
            m.presetName = elementText(line, QStringLiteral("presetName"));
        else if (has("<manufacturer>"))
            m.manufacturer = elementText(line, QStringLiteral("manufacturer"));
        else if (has("<modelName>"))
            m.modelName = elementText(line, QStringLiteral("modelName"));
        else if (has("<comments>"))
            m.comments = elementText(line, QStringLiteral("comments"));
        else if (has("<jogWheelMode "))
            selectItem(m.jogWheelMode, MidiMapping::modeItems(),
                       attributeValue(line, QStringLiteral("jogWheelMode")));
        else if (has("<jogSensitivity "))
            m.jogSensitivity = sliderFromSensitivity(
                attributeValue(line, QStringLiteral("jogSensitivity")).toDouble());
        else if (has("<crossfaderMode ")) {
            // Set even when the value is not a known item; the line's presence alone keeps
            // LoadCodes from choosing its default.
            crossfaderSeen = true;
            selectItem(m.crossfaderMode, MidiMapping::modeItems(),
                       attributeValue(line, QStringLiteral("crossfaderMode")));
        } else if (has("<pitchMode "))
            selectItem(m.pitchMode, MidiMapping::pitchModeItems(),
                       attributeValue(line, QStringLiteral("pitchMode")));
        else if (has("<gainMode "))
            selectItem(m.gainMode, MidiMapping::modeItems(),
                       attributeValue(line, QStringLiteral("gainMode")));
        else if (has("<pitchDelta "))
            selectItem(m.pitchMode, MidiMapping::pitchModeItems(),
                       deltaItem(line, QStringLiteral("pitchDelta")));
        else if (has("<gainDelta "))
            selectItem(m.gainMode, MidiMapping::modeItems(),
                       deltaItem(line, QStringLiteral("gainDelta")));
        else if (has("<inverseCrossfader "))
            m.inverseCrossfader =
                readBoolean(attributeValue(line, QStringLiteral("inverseCrossfader")));
        else if (has("<inversePitch "))
            m.inversePitch = readBoolean(attributeValue(line, QStringLiteral("inversePitch")));
        else if (has("<useSpecificChannels "))
            m.useSpecificChannels =
                readBoolean(attributeValue(line, QStringLiteral("useSpecificChannels")));
        else if (has("<function>")) {
            // The next three lines, whatever they hold, are the name, status and code.
            const auto next = [&](qsizetype k, const char* name) {
                // An entry cut off by the end of the file gives empty texts for the lines it
                // lacks.
                return i + k < lines.size() ? elementText(lines[i + k], QLatin1String(name))
                                            : QString();
            };
            // The lines count by position, so their order must stay name, status, code. An empty
            // status makes SetCode decode the code text as an encoded number; a name without a row
            // is ignored.
            m.SetCode(next(1, "name"), next(2, "status"), next(3, "code"));
            // Added to the loop's index in LoadCodes, so the entry's own lines are not looked at
            // again as elements.
            return 3;
        }
        return 0;
    }

    // Maps a true or false element to an item of the mode menu. If a file holds both this and the
    // matching mode element, the later line wins, since both set the same field.
    static QString deltaItem(const QString& line, const QString& name) {
        return readBoolean(attributeValue(line, name)) ? QStringLiteral("Delta Edge")
                                                       : QStringLiteral("Absolute");
    }
};

}  // namespace

int sliderFromSensitivity(double x) {
    // NaN would pass through the clamp, and converting it to int is undefined. Infinity counts as
    // 0 too, so both end at the slider's minimum.
    if (!std::isfinite(x)) x = 0;
    // Up to 1 the slider moves 1000 steps per unit, above that 250: 0.25 gives 250, 3 gives 1500,
    // and 5 gives 2000, which is held at 1900.
    const double position = x <= 1 ? 1000 * x : 1000 * ((x - 1) / 4 + 1);
    // Held in range while still a double, so that a huge number cannot overflow the int.
    const double held = std::clamp(std::trunc(position), double(MidiMapping::kSliderMinimum),
                                   double(MidiMapping::kSliderMaximum));
    return static_cast<int>(held);
}

QString captionOf(const QString& fileName) {
    // Cuts at the first place the extension occurs, whatever follows it.
    const qsizetype at = fileName.indexOf(kExtension, 0, Qt::CaseInsensitive);
    return at < 0 ? fileName : fileName.left(at);
}

// A path that already ends in the extension, in any letter case, is returned unchanged, so a
// second call adds nothing.
QString withExtension(const QString& path) {
    return path.endsWith(kExtension, Qt::CaseInsensitive) ? path : path + kExtension;
}

// An empty Outcome means success. Each failure returns before the mapping is touched, so the
// preset held so far survives a file that cannot be opened.
Outcome LoadCodes(const QString& path, MidiMapping& mapping) {
    if (path.isEmpty())
        return {QStringLiteral("The MIDI Preset file or its parent folder is not valid.")};
    if (!QFileInfo::exists(path))
        return {QStringLiteral("The MIDI Preset file is missing.\n\n") +
                QFileInfo(path).absoluteFilePath()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("There was an error opening the MIDI Preset file. Perhaps it is "
                               "open in another app or has the wrong ownership and permissions. "
                               "(error %1)")
                    .arg(int(file.error()))};
    }
    const QStringList lines = linesOf(file.readAll());
    // Resets the rows and the slider only. Header texts, modes and switches that have no line in
    // the file keep their present values, apart from the crossfader mode below.
    mapping.InitMidiList();
    LineReader reader{mapping};
    // The loop's own step moves past the line just read; apply's result adds the lines it took
    // beyond that.
    for (qsizetype i = 0; i < lines.size(); ++i) i += reader.apply(lines, i);
    if (!reader.crossfaderSeen) mapping.crossfaderMode = 2;  // "Absolute"
    return {};
}

// Writes one element per line, because LineReader finds elements line by line.
QByteArray presetText(const MidiMapping& m) {
    QString t;
    const auto line = [&t](const QString& s) { t += s + QLatin1Char('\n'); };
    const auto element = [&](const char* name, const QString& value) {
        // Both texts go into one arg call, so a "%1" or "%2" typed into a comment is not taken for
        // a place to fill. Two chained calls would replace it.
        line(QStringLiteral("   <%1>%2</%1>").arg(QLatin1String(name), value));
    };
    const auto attribute = [&](const char* name, const QString& value) {
        line(QStringLiteral("   <%1 value=\"%2\"/>").arg(QLatin1String(name), value));
    };
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line(QStringLiteral("<midiTable version=\"1.1\">"));
    element("presetName", m.presetName);
    element("manufacturer", m.manufacturer);
    element("modelName", m.modelName);
    element("comments", m.comments);
    // value() gives empty text for an index outside the menu; on loading, such text selects
    // nothing.
    attribute("jogWheelMode", MidiMapping::modeItems().value(m.jogWheelMode));
    // The file holds the sensitivity, not the slider position; sliderFromSensitivity turns it back
    // on loading.
    attribute("jogSensitivity",
              sensitivityText(MIDIcc::jogSensitivityFromSlider(m.jogSensitivity)));
    attribute("crossfaderMode", MidiMapping::modeItems().value(m.crossfaderMode));
    attribute("gainMode", MidiMapping::modeItems().value(m.gainMode));
    attribute("pitchMode", MidiMapping::pitchModeItems().value(m.pitchMode));
    attribute("inverseCrossfader", booleanText(m.inverseCrossfader));
    attribute("inversePitch", booleanText(m.inversePitch));
    attribute("useSpecificChannels", booleanText(m.useSpecificChannels));
    for (const MidiMappingRow& r : m.rows) {
        // A row is left out only when neither text holds a number above 0: status "144" with code
        // "0" is written, since number 0 is a valid note or controller. Rows left out come back as
        // "0", "0" because loading starts from InitMidiList.
        if (MIDIcc::readNumber(r.status).value_or(0) <= 0 &&
            MIDIcc::readNumber(r.code).value_or(0) <= 0)
            continue;
        line(QStringLiteral("   <function>"));
        line(QStringLiteral("      <name>%1</name>").arg(r.key));
        line(QStringLiteral("      <status>%1</status>").arg(r.status));
        line(QStringLiteral("      <code>%1</code>").arg(r.code));
        line(QStringLiteral("   </function>"));
    }
    line(QStringLiteral("</midiTable>"));
    return t.toUtf8();
}

Outcome SaveCodes(const QString& path, const MidiMapping& mapping) {
    if (path.isEmpty())
        return {QStringLiteral("The MIDI Preset file or containing folder is not valid.")};
    // The whole text is built in memory before the write begins.
    const platform::WriteResult written = platform::writeFileAtomically(path, presetText(mapping));
    // Only a failure at the create step reports an error number; a failure at a later step names
    // the file instead.
    if (written.step == platform::WriteResult::Step::create) {
        return {QStringLiteral("There was an error saving the MIDI Preset. (error %1)")
                    .arg(written.code)};
    }
    if (!written.ok())
        return {QStringLiteral("Could not save the MIDI Preset: ") + QFileInfo(path).fileName()};
    // The codes let the file be recognised as a preset when it is opened as a document.
    encodedecode::MacCreator(QFileInfo(path), QStringLiteral("KELV"));
    encodedecode::MacType(QFileInfo(path), QStringLiteral("mPRE"));
    return {};
}

// Failures give two empty texts and, if `failure` is not null, a message there. On success
// `failure` is left untouched, so the caller should pass it in empty.
std::pair<QString, QString> presetDevice(const QString& path, QString* failure) {
    QFile file(path);
    if (path.isEmpty()) {
        if (failure)
            *failure = QStringLiteral("Error adding MIDI Preset to device list. (missing file)");
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (failure) {
            *failure =
                QStringLiteral("Error adding MIDI Preset to device list. ( (IOException: %1. %2))")
                    .arg(int(file.error()))
                    .arg(file.errorString());
        }
        return {};
    }
    QString manufacturer, model;
    // Splitting at the line feed is enough for files with CR LF, as elementText stops at the
    // closing tag, before the carriage return.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<manufacturer>"), Qt::CaseInsensitive)) {
            manufacturer = elementText(line, QStringLiteral("manufacturer"));
        } else if (line.contains(QLatin1String("<modelName>"), Qt::CaseInsensitive)) {
            model = elementText(line, QStringLiteral("modelName"));
        }
        // Stops as soon as both texts are found, which spares the function entries. An empty
        // element does not count as found, so a later one can still supply the text.
        if (!manufacturer.isEmpty() && !model.isEmpty()) break;
    }
    // Either text may be empty when the file has no such element.
    return {manufacturer, model};
}

}  // namespace midipreset
