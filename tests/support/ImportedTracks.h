#pragma once
// Media files as a station has them, taken into the program's library as the operator takes
// them: tones encoded by ffmpeg (MP3 by LAME), tagged by eyeD3 where they carry a title, an
// artist, a tempo or a Sound Check comment, then imported by the main window's Import button and
// the Import window's Folder source, the folder chooser answered with their folder. The library
// then stores each file's location in its colon form, as for every file a station imports.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "controls/ZuButton.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "import/ImportWindow.h"
#include "library/LibraryScanUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/WaitUntil.h"

namespace importedtracks {

struct Track {
    QString file;  // its name in the folder, with the extension that gives its kind
    double seconds = 5;
    int frequency = 440;
    // (The empty initialisers let a table of tracks leave the tags out without a warning.)
    // The first number of the file's Sound Check comment (iTunNORM), none without one.
    std::optional<quint32> soundCheck = std::nullopt;
    // Its title tag, none for a file without tags.
    std::optional<QString> title = std::nullopt;
    // Its artist tag, none for none.
    std::optional<QString> artist = std::nullopt;
    // Its beats per minute tag, none for none.
    std::optional<int> bpm = std::nullopt;
    // ffmpeg's output options for its sound (an Opus stream in an Ogg file), none for what the
    // extension gives.
    QStringList encoding = {};
};

inline bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The Sound Check comment as the music library application writes it: ten numbers of eight
// hexadecimal digits, each after a blank, the first pair the loudness of the two channels.
inline QString soundCheckComment(quint32 first) {
    const QString v = QStringLiteral("%1").arg(first, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral(
               " %1 %1 00002000 00002000 00000000 00000000 00007FFF 00007FFF "
               "00000000 00000000")
        .arg(v);
}

// Writes the track into `folder`; false when ffmpeg or eyeD3 failed.
inline bool write(const QString& folder, const Track& track) {
    const QString path = QDir(folder).filePath(track.file);
    const bool mp3 = path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
    QStringList encode{"-y",
                       "-loglevel",
                       "error",
                       "-f",
                       "lavfi",
                       "-i",
                       QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2")
                           .arg(track.frequency)
                           .arg(track.seconds),
                       "-map_metadata",
                       "-1"};
    if (mp3)
        encode << "-c:a"
               << "libmp3lame"
               << "-b:a"
               << "128k"
               << "-id3v2_version"
               << "0";
    encode << track.encoding;
    if (!run(QStringLiteral("ffmpeg"), encode << path)) return false;
    if (!mp3 || (!track.title && !track.artist && !track.soundCheck && !track.bpm)) return true;
    QStringList tag{"--quiet", "--to-v2.3"};
    if (track.title) tag << "-t" << *track.title;
    if (track.artist) tag << "-a" << *track.artist;
    if (track.bpm) tag << "--bpm" << QString::number(*track.bpm);
    if (track.soundCheck)
        tag << "--add-comment" << soundCheckComment(*track.soundCheck) + ":iTunNORM:eng";
    return run(QStringLiteral("eyeD3"), tag << path);
}

// Import > Folder of `folder` in the program's window; waits for the import's report of
// what it added, or until `stopped` answers true (an import the operator cancelled, which
// reports nothing). The new records by file name; empty when the import did not end.
inline std::map<QString, std::int64_t> importFolder(form1& w, const QString& folder,
                                                    const std::function<bool()>& stopped = {}) {
    zuDb& db = zuDbMod::zuData();
    const std::int64_t before = db.recordCount();
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    ImportWindow& import = FormImport::attach(w).importWindow();
    import.setChooseFolderForTesting([&](QWidget*, const QString&) { return folder;
});
// The window is modal: its Folder button is clicked from inside its own loop.
auto* poll = new QTimer(&import);
QObject::connect(poll, &QTimer::timeout, &import, [&import, poll] {
    if (!import.isVisible()) return;
    poll->stop();
    poll->deleteLater();
    ZuButtonMod::ZuButton* button = import.importFile();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
});
poll->start(5);
QWidget* importButton = w.addsong();
QTest::mouseClick(importButton, Qt::LeftButton, {}, importButton->rect().center());
std::map<QString, std::int64_t> records;
// Generous: on a machine loaded by other work an import of two files has taken a minute.
if (!waitUntil([&] { return !alert.shown.isEmpty() || (stopped && stopped()); }, 150000))
    return records;
// The import's progress window closes after its report: until then the program is still
// importing (a scan started meanwhile reports through it, not on its own).
waitUntil([] { return !Seam<libraryscan::ScanUi>::get().importProgressVisible(); }, 60000);
for (std::int64_t r = before + 1; r <= db.recordCount(); ++r) {
    const QFileInfo file = encodedecode::ZuGetFolderItem(db.filepath(r, 0));
    if (!file.fileName().isEmpty()) records[file.fileName()] = r;
}
return records;
}  // namespace importedtracks

}  // namespace importedtracks
