/*
 * Turns stored setting texts, and facts of the launch such as the date or the screen size, into
 * start-up decisions. The functions keep no state and write no setting; where a value has to
 * change, as in segueShortcut, the new text is returned for the caller to store.
 */
#include "mainwindow/startup/LaunchChecks.h"

#include <cmath>

#include "core/TR.h"
#include "mainwindow/startup/StartupSettings.h"

namespace launchchecks {

QString librarySortOrder(const QString& stored) {
    // The labels are joined with a comma after each, the last included; without that final comma
    // the last label could not match the search below.
    const QStringList labels{TR::TRbyAlbum(), TR::TRbyArtist(), TR::TRbyBPM(),   TR::TRbyDate(),
                             TR::TRbyPlays(), TR::TRbyTime(),   TR::TRbyTitle(), TR::TRbyYear()};
    // A plain search of the joined list, letter case aside, as older versions stored any part
    // of it; the listing reads the order's text without regard to case too.
    const QString list = labels.join(u',') + u',';
    if (list.contains(stored + u',', Qt::CaseInsensitive)) return stored;
    return TR::TRbyTitle();
}

// The older switches count only while the newer setting is empty: a stored "0" wins over an older
// "1", and a text such as "2" gives nullopt.
std::optional<bool> rulesEnabled(const QString& stored, const QStringList& olderSwitches) {
    if (stored == QStringLiteral("1")) return true;
    if (stored == QStringLiteral("0")) return false;
    if (!stored.isEmpty()) return std::nullopt;
    for (const QString& older : olderSwitches) {
        if (older == QStringLiteral("1")) return true;
    }
    return false;
}

bool fullScreenAtOpen(const QString& setting3036, const QRect& b, const QSize& screen) {
    if (settingtext::number(setting3036) == 1) return true;
    if (b.left() != 0 || b.width() != screen.width()) return false;
    // On a 1920 x 1080 screen, bounds at (0, 0) of 1920 x 1080 match, and so do bounds at (0, 22)
    // of 1920 x 1058.
    return (b.top() == 0 && b.height() == screen.height()) ||
           (b.top() == 22 && b.height() == screen.height() - 22);
}

SegueShortcut segueShortcut(const QString& setting3333, bool altHeld) {
    SegueShortcut shortcut;
    // Only "1" disables the shortcut; an empty or other text leaves it enabled, so the first
    // launch with Alt held stores "1".
    shortcut.disabled = setting3333 == QStringLiteral("1");
    if (!altHeld) return shortcut;
    if (shortcut.disabled) {
        shortcut.disabled = false;
        shortcut.store = QStringLiteral("0");
        shortcut.message = QStringLiteral(
            "The Super+Space keyboard shortcut for Segue has been enabled. To turn off this "
            "shortcut, restart Kelvara with the Alt key held down.");
    } else {
        shortcut.disabled = true;
        shortcut.store = QStringLiteral("1");
        shortcut.message = QStringLiteral(
            "The Super+Space keyboard shortcut for Segue has been disabled. To restore this "
            "shortcut, restart Kelvara with the Alt key held down.");
    }
    return shortcut;
}

qint64 updateDayNumber(const QDate& day) {
    // 1 March 2025 is day 60 of its year: 2025 x 365 + 60 = 739185.
    return static_cast<qint64>(day.year()) * 365 + day.dayOfYear();
}

bool updateCheckDue(qint64 today, const QString& storedDay, bool finalBuild) {
    const qint64 interval = finalBuild ? 8 : 1;
    // The comparison is strict: with 739185 stored, a final build is due from 739194 and a
    // pre-release build from 739187.
    return today > static_cast<qint64>(settingtext::number(storedDay)) + interval;
}

double mediaKeysVersion(const QString& setting3379) {
    double v = settingtext::number(setting3379);
    if (v > 4096) {
        // The older form is 4096 plus 16 for each minor version: 4320 gives 224 / 16 = 14, read as
        // 10.14. The minor is padded to two digits, so 4240 becomes 10.09; as 10.9 it would
        // compare above 10.14.
        const auto minor = static_cast<long long>(std::llround((v - 4096) / 16));
        v = settingtext::number(QStringLiteral("10.%1").arg(minor, 2, 10, QChar(u'0')));
    }
    return v;
}

bool mediaKeysOn(double version, double systemVersion) {
    // Keys turned on under 10.13 stay on while the system is below 10.14 and go off from 10.14 on;
    // a version of 0 means off everywhere.
    return version > 0 && (systemVersion < 10.14 || version >= 10.14);
}

}  // namespace launchchecks
