/*
 * Writes a page of the coming tracks into the logs folder, some time after the last call to arm.
 * When the timer fires, write has the playlist backup saved and then calls writePage. That takes
 * the operator's template or the built-in page, puts the track list and track codes into it and
 * replaces the page on disk.
 */
#include "logging/playlog/ComingUpPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CatchAll.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/NowPlayingOutputs.h"
#include "logging/playlog/PlayLogHost.h"
#include "logging/playlog/TemplateCodes.h"
#include "platform/Seam.h"

namespace {

using playlog::CodeEscaping;

QString builtInPage() {
    // The random number varies the refresh address between writes, so a browser is less likely to
    // show a cached copy.
    return QStringList{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"),
        QStringLiteral("<meta http-equiv=refresh content='30;url=?%1'>")
            .arg(encodedecode::radman().InRange(10000, 99999)),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=000000 text=ffffff>"),
        QStringLiteral("<font face=geneva,helvetica,arial size=1>"),
        QStringLiteral("<!--Kelvara Next 10-->"),
        QStringLiteral("</font>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    }
        .join(u'\n');
}

// The year appears only beside an album: "Blue" and "1999" give "Blue (1999)", while a year
// without an album is left out.
QString rowBlock(const zuDbData& db, std::int64_t r, CodeEscaping escaping) {
    auto value = [escaping](const QString& text) { return playlog::pageText(text, escaping); };
    QString block = value(db.title(r, 0)) + QStringLiteral("<br>\n");
    const QString artist = db.artistFull(r, 0);
    if (!artist.isEmpty()) block += value(artist) + QStringLiteral("<br>\n");
    const QString album = db.album(r, 0);
    if (!album.isEmpty()) {
        const QString year = db.year(r, 0);
        block += value(album);
        if (!year.isEmpty()) block += QStringLiteral(" (") + value(year) + u')';
        block += QStringLiteral("<br>\n");
    }
    return block + QStringLiteral("<hr>\n");
}

}  // namespace

ComingUpPage::ComingUpPage() {
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    // The timer is a member, so the connection ends with this object and the captured pointer
    // stays valid. catchAll keeps exceptions out of Qt's event loop.
    QObject::connect(&delay_, &QTimer::timeout,
                     [this] { catchAll("Logging.saveComingUp", [this] { write(); }); });
}

void ComingUpPage::arm() {
    if (encodedecode::quitnow()) {
        delay_.stop();
        return;
    }
    // Starting a running timer restarts it, so a burst of changes ends in one write.
    delay_.start();
}

void ComingUpPage::write() {
    const QString logs = NowPlayingOutputs::logsFolder();
    // Startup is checked only here; writePage repeats the other conditions.
    if (encodedecode::quitnow() || encodedecode::startingup() || logs.isEmpty() ||
        !QFileInfo(logs).isDir() || !zuDbMod::hasZuData())
        return;
    Seam<PlayLogHost>::get().playlistBackupSave();
    writePage();
}

void ComingUpPage::writePage() {
    const QString logs = NowPlayingOutputs::logsFolder();
    if (encodedecode::quitnow() || logs.isEmpty() || !QFileInfo(logs).isDir() ||
        !zuDbMod::hasZuData())
        return;
    PlayLogHost& host = Seam<PlayLogHost>::get();
    QString name = QStringLiteral("ComingUp.html");
    QString page;
    if (!templateComingUp.isEmpty()) {
        const QFileInfo file = encodedecode::ZuGetFolderItem(templateComingUp);
        if (!encodedecode::isNone(file) && file.isFile()) {
            QFile in(file.absoluteFilePath());
            if (in.open(QIODevice::ReadOnly)) page = QString::fromUtf8(in.readAll());
            const QString extension = encodedecode::extension(file);
            // The page takes the template's extension: "next.txt" gives "ComingUp.txt". An empty
            // or unreadable template still sets it, though the built-in page is used.
            if (!extension.isEmpty()) name = QStringLiteral("ComingUp.") + extension;
        }
    }
    if (page.isEmpty()) page = builtInPage();
    const CodeEscaping escaping = name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                                      ? CodeEscaping::None
                                      : CodeEscaping::Html;

    zuDb& db = zuDbMod::zuData();
    QString list;
    int listed = 0;
    for (const std::int64_t r : host.upcomingRecords(kMaxPositions)) {
        // Skipped records get no number but do use up the positions asked for.
        if (r < 1 || encodedecode::inLoggingExcludeCategoriesList(r)) continue;
        if (++listed > kMaxListed) break;
        list += rowBlock(db, r, escaping);
        // The list grows with each track, so marker 3 receives the first three tracks and marker 5
        // the first five. Its texts went through pageText in rowBlock, hence no escaping here.
        page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara Next %1-->").arg(listed),
                                    list, CodeEscaping::None);
        page = Logging::replaceKelvaraCodes(page, db, r, listed, escaping);
    }
    // Markers numbered beyond the tracks found are still in the page. With four tracks, marker 10
    // becomes the four-track list, and its leftover "10" sits in a comment that browsers do not
    // display.
    page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara Next "),
                                list + QStringLiteral("<!--"), CodeEscaping::None);
    playlog::replacePage(QDir(logs).filePath(name), page.toUtf8());
    written_ = true;
}
