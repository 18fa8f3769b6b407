/*
 * Reads and writes settings by key in a UserDefaults store and keeps differently named copies of
 * the program apart. Init() has to run first: it opens the store, reports a replaced link or
 * damaged lines, and settles useUniquePrefix. From then on keys pass through
 * UniqueInstancePrefix(), which may put letters taken from the bundle's name before them.
 * Synchronize() writes out, and syncFailureReason() and unwrittenSettings() tell what went wrong
 * and which settings it concerns.
 */
#include "core/ZuPreferences.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderTrouble.h"
#include "platform/settings/ApplicationBundle.h"
#include "platform/settings/UserDefaults.h"

namespace {

// Stored without a prefix, because its value decides whether the other keys get one.
const QString kUseUIP = QStringLiteral("useUIP");

// Removes one occurrence at most, in either case of letters; a second one stays.
void removeFirst(QString& s, const QString& word) {
    const qsizetype at = s.indexOf(word, 0, Qt::CaseInsensitive);
    if (at >= 0) s.remove(at, word.size());
}

// "lines 2, 17 and 30", naming at most ten.
QString lineList(const QList<int>& lines) {
    // Twelve damaged lines give ten numbers and " and 2 more". The list must hold at least one
    // number, since takeLast() below needs an element.
    constexpr qsizetype kNamed = 10;
    QStringList named;
    for (qsizetype i = 0; i < lines.size() && i < kNamed; ++i) named << QString::number(lines[i]);
    if (lines.size() > kNamed)
        return named.join(QStringLiteral(", ")) +
               QStringLiteral(" and %1 more").arg(lines.size() - kNamed);
    if (named.size() == 1) return named.front();
    const QString last = named.takeLast();
    return named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// What the check of the settings file found, in one line for the report window.
QString repairReport(const QString& file, const platform::SettingsFileRepair& repair) {
    QString text = QStringLiteral(
                       "The settings file \u201C%1\u201D was damaged: %2 of its %3 lines could not "
                       "be read (line%4 %5). Kelvara goes on with the %6 settings it could read "
                       "and its defaults for the rest.")
                       .arg(file)
                       .arg(repair.unreadableLines.size())
                       .arg(repair.lines)
                       .arg(repair.unreadableLines.size() == 1 ? QString() : QStringLiteral("s"))
                       .arg(lineList(repair.unreadableLines))
                       .arg(repair.settingsKept);
    if (!repair.keptCopy.isEmpty())
        text += QStringLiteral(" The file as it was is kept beside it as \u201C%1\u201D.")
                    .arg(repair.keptCopy);
    if (!repair.error.isEmpty()) text += QStringLiteral(" (%1)").arg(repair.error);
    return text;
}

// A link found under the settings file's name, in one line for the report window.
QString linkReport(const QString& file, const platform::OwnFileRepair& repair) {
    const QString link =
        QStringLiteral("The settings file \u201C%1\u201D was a link to \u201C%2\u201D. ")
            .arg(file, repair.linkTarget);
    return platform::describeOwnFileRepair(
        repair, link,
        QStringLiteral("Kelvara made it a file of its own with the settings that file held."),
        QStringLiteral("Kelvara did not read through it (the file it leads to is not one of yours "
                       "in the settings folder) and starts with its default settings in a file "
                       "of its own."));
}

// Turns a use before Init() into an exception with a clear message instead of a null dereference.
// Callers call it inside their catchAll body, so the exception arises there.
platform::UserDefaults& defaults(const std::unique_ptr<platform::UserDefaults>& nsd) {
    if (!nsd) throw NilObjectException(QStringLiteral("ZuPreferences used before Init"));
    return *nsd;
}

}  // namespace

ZuPreferences::ZuPreferences() = default;
ZuPreferences::ZuPreferences(const QString& iniPath) : iniPath_(iniPath) {}
// Defined here, where UserDefaults is a complete type, as the unique_ptr needs that to delete the
// store.
ZuPreferences::~ZuPreferences() = default;

ZuPreferences::NoteDialog::~NoteDialog() = default;

// Without an installed dialog: a plain modal note where a screen is there, else a log line.
void ZuPreferences::NoteDialogDefaults::showNote(const QString& message) {
    // A message box needs a QApplication, so the cast fails for a plain QCoreApplication or none.
    // On the offscreen platform nobody could press OK, and exec() would not return.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox box(QMessageBox::Information, QString(), message);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return;
    }
    // The "%s" keeps percent signs in the message from being read as format directions.
    qInfo("%s", qUtf8Printable(message));
}

const QStringList& ZuPreferences::editionWords() {
    static const QStringList words{QStringLiteral("Pro"), QStringLiteral("Lite"),
                                   QStringLiteral("Express")};
    return words;
}

void ZuPreferences::Init() {
    catchAll("ZuPreferences.Init", [&] {
        // An empty path selects the store's default file; the other constructor's path selects a
        // given one.
        nsd_ = iniPath_.isEmpty() ? std::make_unique<platform::UserDefaults>()
                                  : std::make_unique<platform::UserDefaults>(iniPath_);
        // Said once, in the report window: a notice that waits for nobody.
        if (nsd_->linkRepair().replaced)
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
                linkReport(nsd_->fileName(), nsd_->linkRepair()));
        if (nsd_->repair().damaged())
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
                repairReport(nsd_->fileName(), nsd_->repair()));
        // Read straight from the store, as useUniquePrefix is not settled yet.
        bool on = nsd_->boolForKey(kUseUIP);
        const bool toggled = platform::uniquePrefsToggleRequested();
        QString word;
        if (toggled) {
            // A toggle request flips the stored choice and saves it: stored off becomes on, and
            // the note says "On". Without a request the stored value is used unchanged.
            on = !on;
            nsd_->setBool(kUseUIP, on);
            word = on ? QStringLiteral("On") : QStringLiteral("Off");
        }
        // Set before the note is shown: a modal note runs an event loop, and settings used
        // meanwhile must already get the right prefix.
        useUniquePrefix = on;
        if (toggled) {
            Seam<NoteDialog>::get().showNote(QStringLiteral("Unique Instance Preferences: ") +
                                             word);
        }
    });
}

void ZuPreferences::setStringValue(const QString& key, const QString& value) {
    catchAll("ZuPreferences.setStringValue",
             [&] { defaults(nsd_).setString(UniqueInstancePrefix() + key, value); });
}

QString ZuPreferences::stringForKey(const QString& key) {
    return catchAll("ZuPreferences.stringForKey",
                    [&] { return defaults(nsd_).stringForKey(UniqueInstancePrefix() + key); });
}

bool ZuPreferences::Synchronize() {
    return catchAll("ZuPreferences.Synchronize", [&] { return defaults(nsd_).synchronize(); });
}

QString ZuPreferences::syncFailureReason() {
    return catchAll("ZuPreferences.syncFailureReason", [&] {
        const platform::WriteResult failed = defaults(nsd_).lastWriteFailure();
        // An empty text means that no write failure is recorded.
        if (failed.ok()) return QString();
        const QString trouble = platform::folderTrouble(
            failed.code, QFileInfo(failed.file).absolutePath(), platform::Elsewhere::none);
        // The folder's trouble, if one is found, follows the write error as a second sentence.
        return trouble.isEmpty() ? failed.message : failed.message + QStringLiteral(". ") + trouble;
    });
}

QStringList ZuPreferences::unwrittenSettings() {
    return catchAll("ZuPreferences.unwrittenSettings", [&] {
        const QString prefix = UniqueInstancePrefix();
        // The map orders the settings by ID, whatever order the store lists them in, and holds an
        // ID once.
        std::map<SettingsIds::Id, QString> named;
        QStringList others;
        for (const QString& key : defaults(nsd_).unwrittenKeys()) {
            // Another copy's settings (under another prefix) are not this run's.
            if (!key.startsWith(prefix)) continue;
            bool number = false;
            // With the prefix "Studio.", the key "Studio.12" gives ID 12. A key whose rest is not
            // a whole number, or whose ID has no entry, is listed under its full key.
            const SettingsIds::Id id = key.mid(prefix.size()).toLongLong(&number);
            const SettingsIds::Entry* entry = number ? SettingsIds::find(id) : nullptr;
            if (entry)
                named.emplace(id, QString::fromLatin1(entry->meaning));
            else
                others << key;
        }
        QStringList words;
        for (const auto& [id, meaning] : named) words << meaning;
        return words + others;
    });
}

// Worked out anew at each call. With the option off, or no existing bundle, the prefix is empty
// and keys are used plain.
QString ZuPreferences::UniqueInstancePrefix() {
    if (!useUniquePrefix) return {};
    const QString bundle = platform::applicationBundlePath();
    if (bundle.isEmpty() || !QFileInfo::exists(bundle)) return {};
    return prefixFromBundleName(QFileInfo(bundle).fileName());
}

// Reduces a bundle's name to what sets the copy apart: "Kelvara Pro Studio copy 2.app" loses
// ".app", "Kelvara", "Pro" and "copy", then spaces and digit, and gives "Studio.". Changing the
// word lists or their order can change the prefix of an existing copy, which then no longer finds
// its stored settings.
QString ZuPreferences::prefixFromBundleName(const QString& bundleName) {
    QString s = bundleName;
    // Taken off while its dot is still there; once the dots are gone, "app" would stay among the
    // letters.
    removeFirst(s, QStringLiteral(".app"));
    removeFirst(s, QStringLiteral("Kelvara"));
    for (const QString& w : editionWords()) removeFirst(s, w);
    for (const char* w : {"(web)", "debug", "backup", "copy", "kopie", "copie", "copia"})
        removeFirst(s, QString::fromLatin1(w));
    // Unlike the words above, this one and "alpha" go wherever they occur.
    s.remove(QStringLiteral("beta"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("alpha"), Qt::CaseInsensitive);
    removeFirst(s, QStringLiteral("old"));
    for (const char* w : {".", "-", "_", "(", ")", " "}) s.remove(QString::fromLatin1(w));
    QString letters;
    // Keeps ASCII letters alone, so digits and accented letters never reach a key.
    for (QChar c : s)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) letters.append(c);
    // Fewer than three letters count as no name of its own: "Kelvara Pro B.app" leaves "B" and
    // uses the plain keys.
    if (letters.size() < 3) return {};
    // The dot closes the prefix, so that "Abc." does not match a key beginning with "Abcd." in
    // unwrittenSettings().
    return letters + u'.';
}
