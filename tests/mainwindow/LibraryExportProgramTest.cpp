// File > Export Library as Text... in the program as main() builds it: the written file has no
// type or creator code and names its text encoding (UTF-8) in the attribute a Mac's text tools
// read; a file that cannot be made is told in the export's own words, a hot key that names no
// record ends the export before any file is made, and a track of an hour or more comes back
// from the file with its length.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLibraryFiles.h"
#include "platform/files/ExtendedAttributes.h"
#include "support/AnsweringAlert.h"
#include "support/OpenedProgram.h"
#include "support/ReportedErrors.h"
#include "support/WaitUntil.h"

namespace {

TEST(LibraryExportProgram, TheExportIsMarkedAsAUtf8TextWithoutTypeOrCreator) {
    OpenedProgram p;
    ASSERT_NE(p.window, nullptr);
    p.addTones(2, 1);
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/export-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Kelvara Library Export.tsv"));
    if (!platform::xattr::supported(dir.path()))
        GTEST_SKIP() << "the file system takes no user attributes";
    FormLibraryFiles& files = FormLibraryFiles::attach(*p.window);
    bool ended = false, ok = false;
    QObject::connect(&files, &FormLibraryFiles::finished, [&](bool done) {
        ended = true;
        ok = done;
    });
    ASSERT_TRUE(files.exportTo(path));
    ASSERT_TRUE(waitUntil([&] { return ended; }, 30000));
    ASSERT_TRUE(ok);
    const platform::xattr::ReadResult encoding =
        platform::xattr::get(path, "user.com.apple.TextEncoding");
    EXPECT_EQ(encoding.status, platform::xattr::Status::Ok);
    EXPECT_EQ(encoding.value, QByteArrayLiteral("UTF-8;134217984"));
    EXPECT_EQ(encodedecode::codeFromText(encodedecode::MacType(QFileInfo(path))), 0u);
    EXPECT_EQ(encodedecode::codeFromText(encodedecode::MacCreator(QFileInfo(path))), 0u);
}

TEST(LibraryExportProgram, AFileThatCannotBeMadeOrAHotKeyOfNoRecordEndsTheExport) {
    OpenedProgram p;
    ASSERT_NE(p.window, nullptr);
    const std::vector<std::int64_t> tones = p.addTones(1, 1);
    FormLibraryFiles& files = FormLibraryFiles::attach(*p.window);
    AnsweringAlert alert;
    const ScopedSeam<encodedecode::AlertService> alerts(&alert);
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/export-XXXXXX"));
    EXPECT_FALSE(files.exportTo(dir.filePath(QStringLiteral("no such folder/export.tsv"))));
    EXPECT_EQ(alert.shown,
              QStringList{QStringLiteral("There was an error creating the export file.")});

    ReportedErrors reports;
    p.window->addHotkey(QStringLiteral("a"), tones.front());
    p.window->addHotkey(QStringLiteral("b"), tones.front() + 1000);
    const QString path = dir.filePath(QStringLiteral("export.tsv"));
    EXPECT_FALSE(files.exportTo(path));
    EXPECT_FALSE(files.busy());
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(reports.shown().size(), 1);
    EXPECT_TRUE(reports.lines[0].endsWith(QStringLiteral("(zuDb.dbExport)")))
        << reports.lines[0].toStdString();
    EXPECT_EQ(alert.shown.count(QStringLiteral("There was an error creating the export file.")), 1)
        << alert.shown.join(u'|').toStdString();
}

// A track of an hour or more stores its times with hours ("01:02:03.45", a DJ mix's segue tag)
// or with three minute digits: the export writes them whole as minutes and seconds, and the
// library imported from the file gives each track the length it had.
TEST(LibraryExportProgram, ATrackOfAnHourOrMoreKeepsItsLengthThroughExportAndImport) {
    OpenedProgram p;
    ASSERT_NE(p.window, nullptr);
    zuDb& db = zuDbMod::zuData();
    const struct {
        const char *title, *cuein, *segue;  // as stored
        const char *cueinField, *segueField;
        double length;
    } tracks[] = {
        {"Mix", "00:01:05.00", "01:02:03.45", "01:05.00", "62:03.45", 3658.45},
        {"Show", "100:00.45", "02:05:00.00", "100:00.45", "125:00.00", 1499.55},
        {"Song", "00:01.25", "03:10.50", "00:01.25", "03:10.50", 189.25},
    };
    for (const auto& t : tracks) {
        const std::int64_t r = db.newRecord();
        db.title(r, 0, QString::fromLatin1(t.title));
        db.cueinTime(r, 0, QString::fromLatin1(t.cuein));
        db.segueTime(r, 0, QString::fromLatin1(t.segue));
    }
    db.sortDatabase(-1);

    FormLibraryFiles& files = FormLibraryFiles::attach(*p.window);
    bool ended = false, ok = false;
    QObject::connect(&files, &FormLibraryFiles::finished, [&](bool done) {
        ended = true;
        ok = done;
    });
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/export-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Kelvara Library Export.tsv"));
    ASSERT_TRUE(files.exportTo(path));
    ASSERT_TRUE(waitUntil([&] { return ended; }, 30000));
    ASSERT_TRUE(ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const auto& t : tracks) {
        SCOPED_TRACE(t.title);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QString::fromLatin1(t.title) + u'\t');
        });
        ASSERT_NE(line, lines.end());
        const QStringList fields = line->split(u'\t');
        EXPECT_EQ(fields.value(7).toStdString(), t.cueinField);
        EXPECT_EQ(fields.value(8).toStdString(), t.segueField);
    }

    ended = false;
    ASSERT_TRUE(files.importFrom(path));
    ASSERT_TRUE(waitUntil([&] { return ended; }, 30000));
    ASSERT_TRUE(ok);
    ASSERT_EQ(db.trackCount(), 3);
    for (const auto& t : tracks) {
        SCOPED_TRACE(t.title);
        std::int64_t r = 1;
        while (r <= db.recordCount() && db.title(r, 0) != QLatin1String(t.title)) ++r;
        ASSERT_LE(r, db.recordCount());
        EXPECT_NEAR(db.lengthSeconds(r, 0), t.length, 1e-6);
    }
}

}  // namespace
