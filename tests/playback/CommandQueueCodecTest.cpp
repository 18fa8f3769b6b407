// The command-queue entries: each deferrable call, encoded and replayed, reaches the player as
// the same call with the same arguments, exactly.
#include <gtest/gtest.h>

#include <QStringList>

#include "playback/CommandQueueCodec.h"
#include "support/IdlePlayer.h"

namespace {

// Writes each call it receives as text, numbers with every digit.
class CallRecorder final : public IdlePlayer {
  public:
    QStringList calls;

    // The path is written as filePath() gives it, not made absolute, so a default QFileInfo shows
    // up as an empty first field: "OpenFile(|0|off)".
    void OpenFile(const QFileInfo& f, std::int64_t rec, bool keylock) override {
        record("OpenFile", {f.filePath(), num(rec), flag(keylock)});
    }
    void Play() override { record("Play"); }
    void Stop() override { record("Stop"); }
    void setBalance(std::int64_t b) override { record("setBalance", {num(b)}); }
    void setBassAndTreble(std::int64_t b, std::int64_t t, std::int64_t m) override {
        record("setBassAndTreble", {num(b), num(t), num(m)});
    }
    void SetLooping(bool on) override { record("SetLooping", {flag(on)}); }
    void SetOutput(const QString& role, std::int64_t ch) override {
        record("SetOutput", {role, num(ch)});
    }
    void setPitchLock(bool on) override { record("setPitchLock", {flag(on)}); }
    void SetPosition(double s) override { record("SetPosition", {real(s)}); }
    void SetRate(double r) override { record("SetRate", {real(r)}); }
    void SetSelectionLength(double s) override { record("SetSelectionLength", {real(s)}); }
    void SetSelectionNone() override { record("SetSelectionNone"); }
    void SetSelectionStart(double s) override { record("SetSelectionStart", {real(s)}); }
    void setVolume(std::int64_t v) override { record("setVolume", {num(v)}); }

  private:
    static QString num(std::int64_t v) { return QString::number(v); }
    // 17 significant digits tell any two doubles apart, so a value that lost its last bit in the
    // entry shows as a different text. The 'g' format drops trailing zeros, which keeps 83.25 as
    // "83.25".
    static QString real(double v) { return QString::number(v, 'g', 17); }
    static QString flag(bool v) { return v ? QStringLiteral("on") : QStringLiteral("off"); }
    void record(const char* name, const QStringList& args = {}) {
        // Arguments are joined with a bar, not the TAB the entries use, so a TAB that belongs to a
        // path or role stays visible inside its own argument. No arguments give "Play()".
        calls << QString::fromLatin1(name) + QLatin1Char('(') + args.join(QLatin1Char('|')) +
                     QLatin1Char(')');
    }
};

// One entry as the encoder made it, and the text CallRecorder must write once that entry is
// replayed.
struct Case {
    QString entry;
    const char* call;
};

TEST(CommandQueueCodec, EveryEntryReplaysAsTheCallThatMadeIt) {
    using namespace commandqueue;
    const Case cases[] = {
        {openFile(QFileInfo(QStringLiteral("/m/a.mp3")), 12, true), "OpenFile(/m/a.mp3|12|on)"},
        {openFile(QFileInfo(), 0, false), "OpenFile(|0|off)"},
        // Fields are not escaped: a TAB inside a path or role still reads back whole.
        {openFile(QFileInfo(QStringLiteral("/m/a\tb.mp3")), 3, false),
         "OpenFile(/m/a\tb.mp3|3|off)"},
        {setOutput(QStringLiteral("Desk\tOut"), 2), "SetOutput(Desk\tOut|2)"},
        {play(), "Play()"},
        {stop(), "Stop()"},
        {setBalance(-128), "setBalance(-128)"},
        {setBassAndTreble(4, -5, 6), "setBassAndTreble(4|-5|6)"},
        {setLooping(true), "SetLooping(on)"},
        {setPitchLock(false), "setPitchLock(off)"},
        // Numbers come back exactly, not rounded to a display form.
        {setPosition(1.0 / 3.0), "SetPosition(0.33333333333333331)"},
        {setPosition(83.25), "SetPosition(83.25)"},
        {setRate(1.0000152), "SetRate(1.0000152)"},
        {setSelectionStart(2.5), "SetSelectionStart(2.5)"},
        {setSelectionLength(999), "SetSelectionLength(999)"},
        {setSelectionNone(), "SetSelectionNone()"},
        {setVolume(255), "setVolume(255)"},
    };
    // Each case gets a fresh recorder. Comparing the whole list then catches a replay that makes a
    // second call as well as one that makes none.
    for (const Case& c : cases) {
        CallRecorder player;
        EXPECT_TRUE(replay(c.entry, player)) << c.entry.toStdString();
        EXPECT_EQ(player.calls, QStringList{QString::fromUtf8(c.call)}) << c.entry.toStdString();
        // In this table the bare prefix is enough to tell the open entries; the next test has a
        // longer name that shares it.
        EXPECT_EQ(isOpenFile(c.entry), c.entry.startsWith(QLatin1String("OpenFile")));
    }
}

TEST(CommandQueueCodec, EntriesHaveTheirNamesAndUnknownOnesAreSkipped) {
    // The entry name is not always the method name: this one ends at "Treb". Entries are compared
    // as literal text here, so a changed spelling or separator fails even if encoder and replay
    // still agree.
    EXPECT_EQ(commandqueue::setBassAndTreble(1, 2, 3), QStringLiteral("setBassAndTreb\t1\t2\t3"));
    EXPECT_EQ(commandqueue::setLooping(true), QStringLiteral("setLooping\tTrue"));
    EXPECT_EQ(commandqueue::play(), QStringLiteral("play"));
    CallRecorder player;
    // The encoder writes "True", but replay takes the lower-case form as well.
    EXPECT_TRUE(commandqueue::replay(QStringLiteral("setLooping\ttrue"), player));
    EXPECT_FALSE(commandqueue::replay(QStringLiteral("rewind\t3"), player));
    EXPECT_FALSE(commandqueue::replay(QString(), player));
    // The one recorded call comes from the setLooping entry, so the unknown name and the empty
    // entry returned false without touching the player.
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("SetLooping(on)")});
    // The name has to match as a whole up to the TAB, not just as a prefix.
    EXPECT_FALSE(commandqueue::isOpenFile(QStringLiteral("OpenFileX\t1")));
}

}  // namespace
