#pragma once
// The decisions the opening sequence takes from stored settings: the library sort order,
// the rules switch, the full-screen layout, the Super+Space segue shortcut, the web
// command server's first decision, the update-check day and the media keys. Each is a plain
// function of the stored texts so that the opening stays a list of named steps.
#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace launchchecks {

// The library's sort order from setting 3097: kept when it is one of the eight sort labels
// of the running language (or a part that ends where a label ends), else "by title".
QString librarySortOrder(const QString& stored);

// The rules check box from setting 3225 ("1", "0"; empty: any of the older single-rule
// switches "1"); nullopt keeps the box as it is.
std::optional<bool> rulesEnabled(const QString& stored, const QStringList& olderSwitches);

// The main window opens in its full-screen layout: setting 3036 is 1, or the stored bounds
// cover the screen (below a 22-pixel menu bar or not).
bool fullScreenAtOpen(const QString& setting3036, const QRect& storedBounds, const QSize& screen);

// The segue shortcut from setting 3333 and the Alt key held at launch (which toggles it).
struct SegueShortcut {
    bool disabled = false;
    QString store;    // the setting's new value; empty: unchanged
    QString message;  // the notice of a toggle; empty: none
};
SegueShortcut segueShortcut(const QString& setting3333, bool altHeld);

// The web command server's switch (setting 3209) on a start where it is empty: on ("1") for
// an existing library (one that holds tracks), off ("0") for a new one. The server listens
// on this machine only and asks for its token, so an existing station's scripts find it.
inline QString webCommandsDefault(bool existingLibrary) {
    return existingLibrary ? QStringLiteral("1") : QStringLiteral("0");
}

// The update check's day number: year x 365 + day of the year.
qint64 updateDayNumber(const QDate& day);
// True when a check is due: `today` is more than the interval past the stored day
// (1 day for a pre-release build, 8 for a final one).
bool updateCheckDue(qint64 today, const QString& storedDay, bool finalBuild);

// The version under which media keys were turned on (setting 3379), with the older
// integer form (above 4096) converted; and whether they stay on under `systemVersion`.
double mediaKeysVersion(const QString& setting3379);
bool mediaKeysOn(double version, double systemVersion);

}  // namespace launchchecks
