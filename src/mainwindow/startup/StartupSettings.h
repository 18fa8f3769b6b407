#pragma once
// The stored settings that the main window copies into its own fields at every start, with
// their conversions, limits and the defaults written back where nothing is stored yet.
// Each apply step is one section of the start-up preparation. A section that did not run
// (an earlier one failed) leaves its fields at their creation defaults and marks them
// unapplied, so that writeBack() never stores those defaults over the operator's settings.
//
// Numbers are stored in the C locale ("3.0"); a value an older version wrote with a decimal
// comma ("3,0") still reads as the same number.
#include <QString>
#include <cstdint>
#include <set>

// The numbers in stored settings.
namespace settingtext {
// True when the text equals "1" (in any case).
bool flag(const QString& text);
// The leading decimal number, with a period (or, from older versions, a comma) as the
// decimal separator; 0 when the text begins with none.
double number(const QString& text);
// A whole number, truncated toward zero.
std::int64_t whole(const QString& text);
// Seconds as stored: one decimal, a period as the separator ("3.0").
QString seconds(double value);
}  // namespace settingtext

struct StartupSettings {
    // Section 2
    bool MP3PatchEnabled = false;
    // Section 4
    QString pw;
    // Section 6
    std::int64_t segspeed = 0;  // ticks
    double globalfadein = 0;    // ticks
    bool AutoSegIsOn = false;
    QString outprogram, outcue, outHotKeys;
    QString MicPlayThruInput, MicPlayThruOutput;
    // Section 7
    bool nodialogs = false;
    bool nobreakeffect = false;
    // The level meters are shown (setting 3042 holds "1" while hidden; never stored: hidden).
    bool displayVU = false;
    std::int64_t micatten = 0;
    double autotrim = 0;
    QString templateNowPlaying;  // the now-playing page's own template; empty for none
    QString templateRecentlyPlayed, templateComingUp;
    // Section 8
    bool autoSaveLibrary = false;  // the library object's autoSaveLibraryCounter starts at 1
    QString listFontFace;
    std::int64_t listFontSize = 0;
    // Section 9
    std::int64_t libraryListMode = 0;
    std::int64_t playlistListMode = 0;
    // Section 10
    double mastervol = 0;
    std::int64_t masterLimit = 0;
    bool maximiseSystemVolume = false;
    std::int64_t catnum = 0;
    QString sortLib;
    bool enableMP3Patch = false;  // the "Alternative AV engine" box, value and visibility
    bool ListUseColorLabels = false;
    bool ListUseCatColors = false;

    void outOfProcessPlayer();  // section 2
    void adminPassword();       // section 4
    void timesAndDevices();     // section 6
    void dialogsAndTrim();      // section 7
    void listsAndFonts();       // section 8
    void listModes();           // section 9
    void volumeAndSorting();    // section 10
    void fileNameFormat();      // section 11

    bool applied(int section) const { return applied_.count(section) != 0; }

    // The fields the quit sequence stores (segue and fade-in times as seconds, microphone
    // attenuation, automatic trim, master volume, automatic mode), each only when its
    // section was applied at this start.
    void writeBack() const;

  private:
    std::set<int> applied_;
};
