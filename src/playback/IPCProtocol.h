#pragma once
// The line protocol between the program and the AV helper: TAB-separated UTF-8 fields,
// each line ended by one CR. This module only formats and parses; it knows no socket.
// Values sent to the helper are clamped to the ranges of the player interface.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ipc {

// One command: the word and up to three parameter texts (empty = not used).
struct Command {
    QString word;
    QString p1, p2, p3;
};

// The wire bytes of a command: TAB and CR inside a parameter become spaces; the TAB after
// the word is always there; empty parameters are left out, except an empty first one in
// front of a non-empty later one.
QByteArray buildLine(const QString& word, const QString& p1 = {}, const QString& p2 = {},
                     const QString& p3 = {});
inline QByteArray buildLine(const Command& c) { return buildLine(c.word, c.p1, c.p2, c.p3); }

// Value forms, program to helper.
QString formatInt(std::int64_t v);
QString formatReal(double v);  // at most 7 significant digits, no trailing zeros
QString formatBool(bool v);    // "true" / "false"

// Ranges of the values the helper takes.
constexpr std::int64_t kVolumeMin = 0, kVolumeMax = 255;
constexpr std::int64_t kBalanceMin = -128, kBalanceMax = 128;
constexpr std::int64_t kEqMin = -1024, kEqMax = 1024;
// The helper's engine stretches up to 32 times; a negative rate steps back as far.
constexpr double kRateMin = -32.0, kRateMax = 32.0;
constexpr int kMaxTextField = 4096;  // a path, device name or title

// A rate within the engine's range (a value that is no number: 0).
double limitRate(double rate);

// Builders of every command the program sends.
namespace cmd {
Command hello(const QString& id);
Command ok(const QString& title);
Command quit();
Command goodbye();
Command open(const QString& absolutePath, bool pitchLock);
Command close();
Command play();
Command stop();
Command position(double seconds);
Command rate(double rate);
Command getDuration();
Command volume(std::int64_t level);
Command balance(std::int64_t balance);
Command eq(std::int64_t bass, std::int64_t treble, std::int64_t mid);
Command getEQ();
Command looping(bool on);
Command setPitchLock(bool on);  // "True" / "False"
Command selStart(double seconds);
Command selLength(double seconds);
Command selectionNone();
Command output(const QString& device, std::int64_t channel);
Command vidshow(std::int64_t mode);
// The size command of a video size mode (0..7; 5 and unknown modes give an empty word).
Command size(std::int64_t mode, std::int64_t width = 0, std::int64_t height = 0);
Command show(std::int64_t left, std::int64_t top);
Command hide();
Command hidePlayer();
}  // namespace cmd

// Value forms, helper to program.
double readNumber(const QString& field);     // leading decimal number, else 0
std::int64_t readInt(const QString& field);  // readNumber truncated toward zero
bool readBool(const QString& field);         // "true" in any case

// A received line, split into its word and fields 2 to 4 (missing fields are empty).
struct Reply {
    QString word;
    QString f2, f3, f4;
    bool is(const char* w) const {
        return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
};
Reply parseReply(const QString& line);

// A command as the helper receives it: word and all fields.
struct Received {
    QString word;
    QStringList fields;
    QString field(int i) const { return i < fields.size() ? fields.at(i) : QString(); }
};
Received parseCommand(const QString& line);

// Frames a byte stream into lines: a line whose CR has not come yet is kept until it does,
// so a line split across reads arrives whole. Empty lines are skipped. A line that grows
// past maxLine without a CR is dropped (a peer that never ends its line cannot eat memory).
class LineReader {
  public:
    explicit LineReader(int maxLine = 64 * 1024) : maxLine_(maxLine) {}
    QStringList feed(const QByteArray& bytes);
    void clear() { pending_.clear(); }
    bool hasPending() const { return !pending_.isEmpty(); }

  private:
    QByteArray pending_;
    int maxLine_;
    bool discarding_ = false;
};

}  // namespace ipc
