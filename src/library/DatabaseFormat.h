#pragma once
// The library database file's layout: file names, header and field tags, the text forms of
// colours and numbers, line splitting and the running program's version texts. Shared by
// the load, the save and the companion-file readers; no state.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace dbformat {

inline constexpr char kDatabaseName[] = "Kelvara Database";
inline constexpr char kTempName[] = "_temp";
inline constexpr char kBackupName[] = "Kelvara Backup";
inline constexpr char kCategoriesName[] = "Kelvara Categories";
inline constexpr char kColorsName[] = "Kelvara Category Colors";
inline constexpr char kRotationCacheName[] = "Kelvara Rotation Cache";
inline constexpr char kSchedulerPrefsName[] = "Kelvara Scheduler Prefs";

inline constexpr char kHeaderPrefix[] = "D** ---- Kelvara Media Database ";
inline constexpr char kFormatVersion[] = "4.5";
inline constexpr char kEncodingLine[] = "en] UTF8";
inline constexpr char kEndLine[] = "99* ----";
inline constexpr int kHeaderSearchLines = 51;
inline constexpr float kRotationMagic = 312.0f;

enum Tag : int {
    kNotes = 20,
    kBitrate = 44,
    kUniqueID = 45,
    kColorOverride = 46,
    kColor = 47,
    kFileID = 48,
    kPath = 49,
    kOrderArtist = 50,
    kOrderBPM = 51,
    kFade = 52,
    kMixMemory = 53,
    kHotKey = 54,
    kOrderPlays = 55,  // 55..59 carry sort orders 6..10
    kOrderDate = 59,
    kChapters = 61,
    // The path again, whole, for a path that holds a line break, which the path line (49)
    // cannot: written just before the path line, which a reader of it then passes over.
    // Programs that do not know the tag read the path line as before.
    kExactPath = 62,
    kEnd = 99,
};

// The sort order a sort-order tag carries (artist 2, BPM 3, 55..59 orders 6..10); 0 for
// any other tag.
constexpr int sortModeOfTag(std::int64_t tag) {
    if (tag == kOrderArtist) return 2;
    if (tag == kOrderBPM) return 3;
    return tag >= kOrderPlays && tag <= kOrderDate ? static_cast<int>(tag - 49) : 0;
}

// "&h" and eight hexadecimal digits, alpha first; "&h00000000" for 0.
QByteArray colorText(std::uint32_t value);
// The colour a text of that form (or "#RRGGBB") denotes, either letter case; 0 otherwise.
std::uint32_t colorFromText(QStringView text);

// The decimal number a text begins with (leading blanks skipped), truncated toward zero;
// 0 when it begins with none.
std::int64_t leadingInteger(QByteArrayView text);
std::uint64_t leadingUnsigned(QByteArrayView text);
// The number a text begins with as a double, 0 when none ("4.5", "-2", "1e3" reads 1).
double leadingNumber(QByteArrayView text);

// A value written on one line: CR, LF and CR LF become `replacement`.
QString oneLine(const QString& value, QStringView replacement = u" ");

// A text with its line breaks kept on one line: "%" as "%25", CR as "%0D", LF as "%0A";
// exactLineText undoes it (any other "%" is left as it stands).
QByteArray escapedLineText(QStringView value);
QString exactLineText(QByteArrayView escaped);
// True when a value would lose its line breaks on a line of its own.
bool holdsLineBreak(QStringView value);

// True for the header line: one that begins "D**", in either letter case.
bool isHeaderLine(QByteArrayView line);

// The tag a record line begins with: its leading number, 0 for a line without one.
std::int64_t lineTag(QByteArrayView line);
// The value of a field line: from its fifth character on.
QByteArrayView fieldValue(QByteArrayView line);
// A field's text read as UTF-8.
QString utf8Text(QByteArrayView bytes);

// Splits bytes into lines at LF, CR LF or a lone CR. `next` starts at 0; returns false at
// the end. The line excludes its ending.
bool nextLine(QByteArrayView bytes, qsizetype& next, QByteArrayView& line);

// The running program's version: "major.minor.patch" and the five-part form with the
// release stage and build number (missing parts are 0).
QString programVersion3();
QString programVersion5();

}  // namespace dbformat
