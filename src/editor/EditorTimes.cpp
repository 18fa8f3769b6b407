/*
 * Converts the editor's time texts to seconds and back, and brings three of them into stored form
 * before a save. Display texts go through the encodedecode functions, while the arrow and Play
 * readings cut the text at fixed places and take leadingNumber() of the parts. The checks touch no
 * control: they return the new text, or an outcome or nullopt that the caller has to act on.
 */
#include "editor/EditorTimes.h"

#include <algorithm>
#include <cmath>

#include "core/encodedecode_time.h"
#include "editor/EditorNumbers.h"

namespace editortimes {

using editornumbers::leadingNumber;

namespace {

// The minute places of a cue-in text: three when its colon is the fourth character (100
// minutes or more), else the two of its field's usual mask.
qsizetype minutePlaces(const QString& text) { return text.indexOf(u':') == 3 ? 3 : 2; }

}  // namespace

SegueField segueFieldFor(const QString& text) {
    if (text.isEmpty()) return SegueField::TwoDigit;
    const qsizetype colon = text.indexOf(u':');
    // "native" has six characters and no colon, so it goes to the unmasked field; "100:00.00" has
    // three before its colon.
    const qsizetype before = colon < 0 ? text.size() : colon;
    if (before == 2) return SegueField::TwoDigit;
    if (before == 3) return SegueField::ThreeDigit;
    return SegueField::NoMask;
}

bool isNativeWord(const QString& text) { return text.compare(kNative, Qt::CaseInsensitive) == 0; }

bool isAutoWord(const QString& text) { return text.compare(kAuto, Qt::CaseInsensitive) == 0; }

QString displayTime(double seconds) {
    // With 0.0 as the first argument, std::max gives 0 for a negative number and for NaN alike.
    return encodedecode::convertTimeSecondsToDisplay(std::max(0.0, seconds), false, false, false);
}

QString chapterTime(double seconds) {
    QString text =
        encodedecode::convertTimeSecondsToDisplay(std::max(0.0, seconds), false, true, false);
    // Fewer than two colons means the hours were left out: "01:23.46" becomes "00:01:23.46".
    if (text.count(u':') < 2) text.prepend(QStringLiteral("00:"));
    return text;
}

double displaySeconds(const QString& text) {
    return std::max(0.0, encodedecode::convertTimeDisplayToSeconds(text));
}

double introArrowSeconds(const QString& text) {
    QString t = text;
    t.remove(u':');
    return leadingNumber(t);
}

double introPlaySeconds(const QString& text) { return leadingNumber(text.mid(1)); }

double cueinPlaySeconds(const QString& text) {
    const qsizetype minutes = minutePlaces(text);
    // "03:07.25" gives 3 x 60 + 7.25 = 187.25; the colon itself is skipped by the + 1.
    return std::trunc(leadingNumber(text.mid(0, minutes))) * 60 +
           leadingNumber(text.mid(minutes + 1, 5));
}

IntroCheck checkIntro(const QString& text, const QString& stored, const QLocale& locale) {
    QString t = text;
    if (t.startsWith(u':')) t.remove(0, 1);
    // Once a leading colon is gone, a colon in second place means minutes were typed, as in
    // "1:30"; the text goes back unchanged.
    if (t.size() > 1 && t[1] == u':') return {IntroCheck::Outcome::MinutesForm, text};

    const QString separator = locale.decimalPoint();
    const bool hasSeparator = !separator.isEmpty() && t.contains(separator);
    double value = 0;
    if (separator != QStringLiteral(".") && hasSeparator) {
        QString withPoint = t;
        withPoint.replace(withPoint.indexOf(separator), separator.size(), u'.');
        value = leadingNumber(withPoint);
    } else {
        value = leadingNumber(t);
    }
    if (!(value > 0)) value = 0;  // negative (or no number) counts as 0
    if (value > kIntroMaximum) return {IntroCheck::Outcome::AboveMaximum, QStringLiteral(":999")};

    if (hasSeparator || value != 0)
        return {IntroCheck::Outcome::Ok, editornumbers::introText(value)};
    // Only a zero without a decimal sign gets here; under a decimal point, "0.0" has already
    // returned as a real intro of 0.
    if (t.isEmpty() || t == stored) return {IntroCheck::Outcome::Ok, QString()};
    return {IntroCheck::Outcome::Ok, editornumbers::introText(0)};
}

std::optional<QString> canonicalSegue(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const bool colonThird = text.size() > 2 && text[2] == u':';
    const bool colonFourth = text.size() > 3 && text[3] == u':';
    // The words "native" and "Auto" have no colon, so they give nullopt too and need handling by
    // the caller.
    if (!colonThird && !colonFourth) return std::nullopt;
    QString g = text;
    const qsizetype point = g.indexOf(u'.');
    if (point < 0) {
        g += QStringLiteral(".00");
    } else {
        const qsizetype next = g.indexOf(u'.', point + 1);
        const qsizetype fraction = (next < 0 ? g.size() : next) - point - 1;
        if (fraction == 0) {
            g += QStringLiteral("00");
        } else if (fraction == 1) {
            g += u'0';
        }
    }
    return g.left(9);
}

std::optional<QString> canonicalCuein(const QString& text) {
    QString c = text.isEmpty() ? QStringLiteral("00:00.00") : text;
    const qsizetype colon = minutePlaces(c);
    // The length test comes first, so both index reads stay inside the text.
    if (c.size() < colon + 4 || c[colon] != u':' || c[colon + 3] != u'.') return std::nullopt;
    if (c.size() == colon + 4) c += QStringLiteral("00");
    if (c.size() == colon + 5) c += u'0';
    return c.left(colon + 6);
}

}  // namespace editortimes
