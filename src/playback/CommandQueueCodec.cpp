/*
 * Translates player calls to TAB-joined text and back. The encoders all build their text through
 * one helper, and replay splits an entry with Fields, picks the call by the entry's name and makes
 * it on the target. The names and the field order are written out on both sides, so a change to an
 * encoder needs the same change in replay.
 */
#include "playback/CommandQueueCodec.h"

#include <QStringList>
#include <algorithm>

#include "playback/MyPlayer.h"

namespace commandqueue {

namespace {

const QChar kTab = QLatin1Char('\t');

QString boolean(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
QString integer(std::int64_t v) { return QString::number(v); }
// 17 significant digits read back as the same double.
QString number(double v) { return QString::number(v, 'g', 17); }

// A call without arguments becomes the bare name, with no TAB behind it.
QString entry(const char* name, const QStringList& fields = {}) {
    QString text = QString::fromLatin1(name);
    for (const QString& f : fields) text += kTab + f;
    return text;
}

// The fields of an entry after its name. A path or role may itself hold a TAB (fields are
// not escaped): the fixed fields are counted from the end, and the text field is the rest.
class Fields {
  public:
    // Empty parts are kept so that an empty argument does not shift the ones after it. Even an
    // empty entry yields one part, which is why name() may take the front unchecked.
    explicit Fields(const QString& entry) : f_(entry.split(kTab, Qt::KeepEmptyParts)) {}
    const QString& name() const { return f_.front(); }
    // A missing field reads as an empty string, hence as 0 or false in the typed readers, so a
    // shortened entry never reaches past the list.
    QString at(int i) const { return i < f_.size() ? f_[i] : QString(); }
    std::int64_t integerAt(int i) const { return at(i).toLongLong(); }
    double numberAt(int i) const { return at(i).toDouble(); }
    bool booleanAt(int i) const {
        return at(i).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    // Field 1 up to the last `fixedAfter` fields, joined back with its TABs.
    QString textBefore(int fixedAfter) const {
        // For "OpenFile", "a", "b", "7", "True" with two fixed fields, end is 3 and fields 1 and 2
        // are joined back to a path holding a TAB; fromEnd then gives 3 and 4 for the record and
        // the keylock. The minimum of 2 keeps field 1 as the text when the fixed fields are
        // missing.
        const int end = std::max<int>(2, f_.size() - fixedAfter);
        return f_.mid(1, end - 1).join(kTab);
    }
    // Index of the i-th of the last `fixed` fields.
    int fromEnd(int fixed, int i) const { return std::max<int>(2, f_.size() - fixed) + i; }

  private:
    QStringList f_;
};

}  // namespace

QString openFile(const QFileInfo& file, std::int64_t record, bool keylock) {
    return entry("OpenFile", {file.filePath(), integer(record), boolean(keylock)});
}
QString play() { return entry("play"); }
QString stop() { return entry("stop"); }
QString setBalance(std::int64_t balance) { return entry("setBalance", {integer(balance)}); }
// The order is bass, treble, mid; replay reads fields 1, 2 and 3 in that order.
QString setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) {
    return entry("setBassAndTreb", {integer(bass), integer(treble), integer(mid)});
}
QString setLooping(bool on) { return entry("setLooping", {boolean(on)}); }
QString setOutput(const QString& role, std::int64_t channel) {
    return entry("setOutput", {role, integer(channel)});
}
QString setPitchLock(bool on) { return entry("setPitchLock", {boolean(on)}); }
QString setPosition(double seconds) { return entry("setPosition", {number(seconds)}); }
QString setRate(double rate) { return entry("setRate", {number(rate)}); }
QString setSelectionLength(double seconds) {
    return entry("setSelectionLength", {number(seconds)});
}
QString setSelectionNone() { return entry("setSelectionNone"); }
QString setSelectionStart(double seconds) { return entry("setSelectionStart", {number(seconds)}); }
QString setVolume(std::int64_t volume) { return entry("setVolume", {integer(volume)}); }

bool isOpenFile(const QString& e) {
    // The TAB belongs to the comparison: a longer name that merely begins with "OpenFile" must not
    // match.
    return e == QLatin1String("OpenFile") || e.startsWith(QLatin1String("OpenFile\t"));
}

bool replay(const QString& e, MyPlayer& target) {
    const Fields f(e);
    const QString& name = f.name();
    if (name == QLatin1String("OpenFile")) {
        const QString path = f.textBefore(2);
        // An empty path is passed on as a default QFileInfo, one that refers to no file.
        const QFileInfo file = path.isEmpty() ? QFileInfo() : QFileInfo(path);
        target.OpenFile(file, f.integerAt(f.fromEnd(2, 0)), f.booleanAt(f.fromEnd(2, 1)));
    } else if (name == QLatin1String("play")) {
        target.Play();
    } else if (name == QLatin1String("stop")) {
        target.Stop();
    } else if (name == QLatin1String("setBalance")) {
        target.setBalance(f.integerAt(1));
    } else if (name == QLatin1String("setBassAndTreb")) {
        target.setBassAndTreble(f.integerAt(1), f.integerAt(2), f.integerAt(3));
    } else if (name == QLatin1String("setLooping")) {
        target.SetLooping(f.booleanAt(1));
    } else if (name == QLatin1String("setOutput")) {
        // The role is free text and may hold TABs, so the channel is taken as the last field, not
        // as field 2.
        target.SetOutput(f.textBefore(1), f.integerAt(f.fromEnd(1, 0)));
    } else if (name == QLatin1String("setPitchLock")) {
        target.setPitchLock(f.booleanAt(1));
    } else if (name == QLatin1String("setPosition")) {
        target.SetPosition(f.numberAt(1));
    } else if (name == QLatin1String("setRate")) {
        target.SetRate(f.numberAt(1));
    } else if (name == QLatin1String("setSelectionLength")) {
        target.SetSelectionLength(f.numberAt(1));
    } else if (name == QLatin1String("setSelectionNone")) {
        target.SetSelectionNone();
    } else if (name == QLatin1String("setSelectionStart")) {
        target.SetSelectionStart(f.numberAt(1));
    } else if (name == QLatin1String("setVolume")) {
        target.setVolume(f.integerAt(1));
    } else {
        // Nothing has been called on the target at this point, so the caller can skip the entry
        // and go on with the next.
        return false;
    }
    return true;
}

}  // namespace commandqueue
