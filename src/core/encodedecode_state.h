#pragma once
// Module-wide state of encodedecode: the data folder and its sub-folders, the settings
// wrapper, the shared random generator and the start-up and quit flags. Everything starts
// empty, false or zero. Folders are absolute paths (empty = none). Readers on other threads
// are safe: the texts are guarded, the flags atomic.
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

class ZuPreferences;

namespace encodedecode {

// The shared random source (rotation reshuffles, shuffling, random picks). Thread-safe.
class Random {
  public:
    Random();
    void Seed(std::uint64_t seed);
    void Randomize();                                        // seed from the system's entropy
    std::int64_t InRange(std::int64_t lo, std::int64_t hi);  // inclusive range
    // `count` draws from one inclusive range in one hold of the generator: the numbers that
    // as many InRange calls in a row would give.
    std::vector<std::int64_t> InRangeMany(std::int64_t lo, std::int64_t hi, std::size_t count);
    double Number();  // [0, 1)

  private:
    std::mutex mutex_;
    std::mt19937_64 engine_;
};

Random& radman();

QString libpath();
void setLibpath(const QString& folder);
QString logsFolder();
void setLogsFolder(const QString& folder);
QString DownloadsFolder();
void setDownloadsFolder(const QString& folder);

ZuPreferences* ZuPrefs();
void setZuPrefs(ZuPreferences* prefs);  // not owned; lives for the program's life

// The system version value that the program's version tests compare with their thresholds
// (alert form, wording of permission texts, which players a track needs, media keys). Linux
// has no number on that scale: the kernel's release says nothing of what those tests ask.
// The program answers them all as the newest system they tell apart, with this one value.
inline constexpr double kSystemVersion = 15.0;

double macOSVersion();
void setmacOSVersion(double version);

bool startingup();
void setStartingup(bool on);
bool quitnow();
void setQuitnow(bool on);
// A quit asked for by the system (a signal, the end of the session) or by a script is under
// way: nobody may be at the screen, so no alert of it may wait for an answer.
bool unattendedQuit();
void setUnattendedQuit(bool on);

double originalOutputVolume();
void setOriginalOutputVolume(double volume);

bool MacOSXScrollDirectionNatural();
void setMacOSXScrollDirectionNatural(bool on);
bool MacOSXScrollbarsAlwaysShown();
void setMacOSXScrollbarsAlwaysShown(bool on);

bool serialConsoleMode();
void setSerialConsoleMode(bool on);

// The scrolling preferences from the values of the global preferences' keys
// "com.apple.swipescrolldirection" and "AppleShowScrollBars" (nullopt: key absent).
bool scrollDirectionNaturalFrom(const std::optional<QString>& swipeScrollDirection, double version);
bool scrollbarsAlwaysShownFrom(const std::optional<QString>& showScrollBars, double version);

// Reads both keys from the global preferences and sets MacOSXScrollDirectionNatural and
// MacOSXScrollbarsAlwaysShown (once, as the main window opens).
void readScrollingPreferences();

}  // namespace encodedecode
