/*
 * Turns stored setting texts into the main window's typed fields, one section per method, and
 * stores some of them again at quit. Each section records its number in applied_ as its last act,
 * so an exception halfway leaves it unapplied even though some fields have changed. writeBack()
 * checks sections 6, 7 and 10 against that set before it stores their fields. The settingtext
 * helpers do the conversion between text and number in both directions.
 */
#include "mainwindow/startup/StartupSettings.h"

#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_time.h"

namespace settingtext {

bool flag(const QString& text) {
    return text.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
}

double number(const QString& text) {
    QString plain = text.trimmed();
    // Older versions stored some numbers in the user's locale: a comma before any period
    // is that locale's decimal separator.
    const qsizetype comma = plain.indexOf(u',');
    // "3,0" becomes "3.0", while in "1.5,2" the comma follows a period and stays as it is.
    if (comma >= 0 && !plain.left(comma).contains(u'.')) plain[comma] = u'.';
    return encodedecode::leadingNumber(plain);
}

std::int64_t whole(const QString& text) { return encodedecode::truncatedWhole(number(text)); }

QString seconds(double value) { return QString::number(value, 'f', 1); }

}  // namespace settingtext

namespace {

using settingtext::flag;
using settingtext::number;
using settingtext::whole;

QString read(SettingsIds::Id id) { return encodedecode::resRead(id); }
void write(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

// The stored value, after storing `fallback` when there is none.
QString readOrStore(SettingsIds::Id id, const QString& fallback) {
    // An empty stored text counts as nothing stored. The setting is read again after the write, so
    // the caller gets what the store now holds.
    if (read(id).isEmpty()) write(fallback, id);
    return read(id);
}

const QString kSystemOutput = QStringLiteral("Mac OS X Audio HAL");

}  // namespace

void StartupSettings::outOfProcessPlayer() {
    MP3PatchEnabled = flag(read(SettingsIds::Mp3FixAtStartup));
    applied_.insert(2);
}

void StartupSettings::adminPassword() {
    pw = read(SettingsIds::AdminPassword);
    // The older entry is converted only while the current one is empty. The new hash is written
    // before the older entry is emptied, so an exception during the first write leaves the older
    // entry for the next start.
    if (pw.isEmpty()) {
        const QString older = read(SettingsIds::LegacyAdminPassword);
        if (!older.isEmpty()) {
            pw = encodedecode::encodeSaltyHash(encodedecode::decode(older.toLatin1()));
            write(pw, SettingsIds::AdminPassword);
            write(QString(), SettingsIds::LegacyAdminPassword);
        }
    }
    applied_.insert(4);
}

void StartupSettings::timesAndDevices() {
    // Seconds times 60 gives ticks: "3.0" becomes 180. Zero, which an empty setting also gives,
    // and lengths above 1200 ticks (20 seconds) fall back to 180.
    segspeed = encodedecode::truncatedWhole(number(read(SettingsIds::SegueFadeLength)) * 60);
    if (segspeed == 0 || segspeed > 1200) segspeed = 180;
    // Zero is a valid length here and means no replacement, unlike the segue time above. The value
    // stays a double, so "0.5" gives 30 ticks, and more than 1200 becomes 0.
    globalfadein = number(read(SettingsIds::FadeInLength)) * 60;
    if (globalfadein > 1200) globalfadein = 0;
    // Setting 3099 holds "1" while automatic mode is off.
    AutoSegIsOn = number(read(SettingsIds::AutoSegueOff)) == 0;
    outprogram = read(SettingsIds::PlaylistOutputDevice);
    outcue = read(SettingsIds::CueOutputDevice);
    outHotKeys = read(SettingsIds::HotKeyOutputDevice);
    if (outHotKeys.isEmpty()) outHotKeys = TR::TRSameAsCurrentSong();
    MicPlayThruInput = read(SettingsIds::MicInputDevice);
    MicPlayThruOutput = read(SettingsIds::MicOutputDevice);
    // The default device is set in the field alone; the setting itself stays empty.
    if (outprogram.isEmpty()) outprogram = kSystemOutput;
    if (outcue.isEmpty()) outcue = kSystemOutput;
    applied_.insert(6);
}

void StartupSettings::dialogsAndTrim() {
    nodialogs = number(read(SettingsIds::DialogsOff)) == 1;
    nobreakeffect = number(read(SettingsIds::PauseAtBreaks)) == 1;
    const QString meters = read(SettingsIds::LevelMetersOff);
    // The empty test is needed because number() gives 0 for an empty text, which would read as
    // shown. So "0" shows the meters, while "1" and an empty setting hide them.
    displayVU = !meters.isEmpty() && number(meters) != 1;
    micatten = whole(readOrStore(SettingsIds::MicAttenuation, QStringLiteral("128")));
    autotrim = number(readOrStore(SettingsIds::AutoTrimLevel, QStringLiteral("7")));
    const QString nowPlaying = read(SettingsIds::NowPlayingTemplate);
    if (!nowPlaying.isEmpty()) {
        const QFileInfo item = encodedecode::ZuGetFolderItem(nowPlaying);
        templateNowPlaying = encodedecode::isNone(item) ? QString() : item.absoluteFilePath();
        // A folder cannot serve as a template, so both the field and the setting are cleared. A
        // path that yields no item empties the field but keeps the setting.
        if (!encodedecode::isNone(item) && item.isDir()) {
            templateNowPlaying.clear();
            write(QString(), SettingsIds::NowPlayingTemplate);
        }
    }
    templateRecentlyPlayed = read(SettingsIds::RecentlyPlayedTemplate);
    templateComingUp = read(SettingsIds::ComingUpTemplate);
    applied_.insert(7);
}

void StartupSettings::listsAndFonts() {
    autoSaveLibrary = number(readOrStore(SettingsIds::AutoSaveLibrary, QStringLiteral("1"))) == 1;
    // Called just to store the default; no field here takes the value.
    readOrStore(SettingsIds::TagTips, QStringLiteral("1"));
    listFontFace = read(SettingsIds::ListFont);
    if (listFontFace.isEmpty()) {
        const QString older = read(SettingsIds::LegacyListFont);
        // Without a current font, the older setting is carried over, except that "Lucida Grande"
        // or an empty text becomes "System". Storing the result keeps this from running again at
        // the next start.
        listFontFace = older.isEmpty() || older == QStringLiteral("Lucida Grande")
                           ? QStringLiteral("System")
                           : older;
        write(listFontFace, SettingsIds::ListFont);
    }
    listFontSize = whole(readOrStore(SettingsIds::ListFontSize, QStringLiteral("13")));
    applied_.insert(8);
}

void StartupSettings::listModes() {
    libraryListMode = whole(readOrStore(SettingsIds::LibraryRowDisplayMode, QStringLiteral("0")));
    playlistListMode = whole(readOrStore(SettingsIds::PlaylistRowDisplayMode, QStringLiteral("0")));
    applied_.insert(9);
}

void StartupSettings::volumeAndSorting() {
    mastervol = number(read(SettingsIds::MasterVolume));
    // Values under 60, including the 0 of an empty setting, are replaced by 300, the same number
    // as masterLimit.
    if (mastervol < 60) mastervol = 300;
    masterLimit = 300;
    maximiseSystemVolume = number(read(SettingsIds::MaximiseSystemVolume)) == 1;
    // This overrides the stored volume, and writeBack() will later store the 300 as the master
    // volume.
    if (maximiseSystemVolume) mastervol = 300;
    catnum = 1;
    sortLib = TR::TRbyTitle();
    enableMP3Patch = flag(read(SettingsIds::Mp3FixOn));
    // Compared as text, not as a number: "1" leaves the colour labels off.
    ListUseColorLabels = read(SettingsIds::ColorLabelsInLists) == QStringLiteral("1.1");
    const QString catColors = read(SettingsIds::CategoryColorsInLists);
    // An empty setting counts as on here, whereas the colour labels above stay off until their
    // value is stored.
    ListUseCatColors = catColors.isEmpty() || catColors == QStringLiteral("1");
    applied_.insert(10);
}

// The tag reader took the format at the opening's first part (form1::readTagReadingSettings),
// before any file name is read; this section only stores the default on a first start.
void StartupSettings::fileNameFormat() {
    readOrStore(SettingsIds::TitleFileNameFormat, QStringLiteral("0"));
    applied_.insert(11);
}

void StartupSettings::writeBack() const {
    if (applied(6)) {
        // Ticks go back to seconds with one decimal. The cast avoids integer division: 90 ticks
        // are stored as "1.5", not "1.0".
        write(settingtext::seconds(static_cast<double>(segspeed) / 60),
              SettingsIds::SegueFadeLength);
        write(settingtext::seconds(globalfadein / 60), SettingsIds::FadeInLength);
        // Inverted, because the setting records that automatic mode is off; timesAndDevices()
        // undoes this when it reads.
        write(AutoSegIsOn ? QStringLiteral("0") : QStringLiteral("1"), SettingsIds::AutoSegueOff);
    }
    if (applied(7)) {
        write(QString::number(micatten), SettingsIds::MicAttenuation);
        write(QString::number(autotrim), SettingsIds::AutoTrimLevel);
    }
    if (applied(10)) write(QString::number(mastervol), SettingsIds::MasterVolume);
}
