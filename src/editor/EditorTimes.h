#pragma once
// The time texts of the track editor: the intro (":07.5"), the cue-in and segue times
// ("03:07.25", three minute digits from 100 minutes on), the chapter times ("00:01:23.46"),
// the field that shows a segue text, the readings the step arrows and play buttons make, and
// the checks that bring the three times into their stored forms before a save. "." is the
// decimal point of every text written. Stateless; any thread.
#include <QLocale>
#include <QString>
#include <optional>

namespace editortimes {

// The three fields one segue value is shown in.
enum class SegueField { TwoDigit, ThreeDigit, NoMask };
// By the characters before the first ":" (the whole text without one): 2 the two-digit
// field, 3 the three-digit field, any other count the unmasked one; empty text the two-digit.
SegueField segueFieldFor(const QString& text);

// The stored word of a segue that follows the file's own length, and whether a text is it
// (letter case ignored; the localized word the field shows counts too).
inline const QString kNative = QStringLiteral("native");
bool isNativeWord(const QString& text);
// "Auto", which the voice-over option shows in the segue field.
inline const QString kAuto = QStringLiteral("Auto");
bool isAutoWord(const QString& text);

// Seconds as a cue-in or segue text ("03:07.25"; 6000 s "100:00.00").
QString displayTime(double seconds);
// Seconds as a chapter time: hours, minutes, seconds and hundredths ("00:01:23.46").
QString chapterTime(double seconds);
// Minutes x 60 + seconds of a display text; never below 0.
double displaySeconds(const QString& text);

// The intro read by the arrows: the number in the text once every ":" is removed.
double introArrowSeconds(const QString& text);
// The intro read by its Play button: the number from the second character on.
double introPlaySeconds(const QString& text);
// The cue-in read by its Play button: whole minutes of characters 1-2 x 60 + characters 4-8
// (1-3 and 5-9 for a time of 100 minutes or more, "100:00.45").
double cueinPlaySeconds(const QString& text);

// ---- The checks before a save ----

// An intro text brought into its stored form: a colon, at least two whole digits, one
// decimal ("5" gives ":05.0", "12,5" under a decimal comma ":12.5"), or empty for none.
struct IntroCheck {
    enum class Outcome { Ok, MinutesForm, AboveMaximum };
    Outcome outcome = Outcome::Ok;
    QString text;  // the text the field gets (":999" for AboveMaximum)
};
// `stored` is the record's own intro text: an intro of 0 typed without a decimal sign
// empties the field when it equals it (or is empty). `locale` gives the decimal sign.
IntroCheck checkIntro(const QString& text, const QString& stored,
                      const QLocale& locale = QLocale::system());
inline constexpr double kIntroMaximum = 999;

// A segue time in its stored form (minutes of two or three digits, ":", seconds with two
// decimals, at most 9 characters: "03:25" gives "03:25.00", "103:25.125" "103:25.12");
// nullopt for a text that is no such time ("3:25", empty).
std::optional<QString> canonicalSegue(const QString& text);
// A cue-in time in its stored form, exactly 8 characters ("00:05.5" gives "00:05.50"; empty
// gives "00:00.00"), 9 from 100 minutes on ("100:05.5" gives "100:05.50"); nullopt when ":"
// is not its third (or fourth) character or "." not the third after it.
std::optional<QString> canonicalCuein(const QString& text);

}  // namespace editortimes
