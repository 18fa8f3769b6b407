/*
 * Words the report of settings that could not be written, and carries it from one run to the next
 * in a small text note. keepForNextStart and takeFromLastQuit share the list of places and the
 * line layout of the note, so a change to either has to be made on both sides.
 */
#include "mainwindow/quit/UnkeptSettings.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "core/TR.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderMaking.h"
#include "platform/files/StateFolder.h"

namespace unkeptsettings {
namespace {

// At most this many settings are named; the rest are counted.
constexpr qsizetype kNamed = 12;

// Where the note is kept: the state folder's, else the temporary folder's (named for this
// user, and read only when it is this user's own file).
QStringList notePlaces() {
    return {platform::programStateFolder() + QStringLiteral("/Settings not kept"),
            QDir::tempPath() + QStringLiteral("/Kelvara settings not kept %1").arg(::getuid())};
}

QString notKept(const QStringList& settings) {
    if (settings.isEmpty())
        return QStringLiteral("Not kept: the settings changed since the file was last written.");
    QStringList named = settings.mid(0, kNamed);
    QString text = QStringLiteral("Not kept: ") + named.join(QStringLiteral(", "));
    // With 15 settings the text names 12 and ends in "and 3 more"; with exactly 12 nothing is
    // added.
    if (settings.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(settings.size() - kNamed);
    return text + u'.';
}

}  // namespace

QString atQuit(const Unkept& unkept) {
    return TR::TRThereWasAProblemUpdatingTheKelvaraPreferencesFile_() + QStringLiteral("\n\n") +
           unkept.reason + QStringLiteral("\n\n") + notKept(unkept.settings);
}

QString atNextStart(const Unkept& unkept) {
    // Only the date passes through arg(); the reason is appended afterwards, so a percent sign in
    // it stays as it is.
    return QStringLiteral("Kelvara could not write its settings when it last quit (%1).\n\n")
               .arg(QLocale().toString(unkept.at, QLocale::ShortFormat)) +
           unkept.reason + QStringLiteral("\n\n") + notKept(unkept.settings);
}

bool keepForNextStart(const Unkept& unkept) {
    // Line one is the time to the second, line two the reason, and each later line one setting, so
    // the reason has to be a single line.
    const QByteArray note = (unkept.at.toString(Qt::ISODate) + u'\n' + unkept.reason + u'\n' +
                             unkept.settings.join(u'\n'))
                                .toUtf8();
    for (const QString& place : notePlaces()) {
        platform::makeFolders(QFileInfo(place).absolutePath());
        // The first place that takes the note ends the loop, so the temporary folder is tried only
        // after the state folder fails.
        if (platform::writeFileAtomically(place, note).ok()) return true;
    }
    return false;
}

std::optional<Unkept> takeFromLastQuit() {
    std::optional<Unkept> found;
    for (const QString& place : notePlaces()) {
        const QByteArray note = platform::ownFileBehind(place, QFileInfo(place).absolutePath());
        // Removed in both places, even once a note is found or when this one is unusable, so that
        // an old one does not turn up at a later start.
        QFile::remove(place);
        if (note.isEmpty() || found) continue;
        const QStringList lines = QString::fromUtf8(note).split(u'\n');
        Unkept unkept{QDateTime::fromString(lines.value(0), Qt::ISODate), lines.value(1),
                      lines.mid(2)};
        // An empty settings list is written as a trailing line break and splits back into one
        // empty entry; dropping it lets notKept choose its general sentence.
        unkept.settings.removeAll(QString());
        if (!unkept.reason.isEmpty()) found = unkept;
    }
    return found;
}

}  // namespace unkeptsettings
