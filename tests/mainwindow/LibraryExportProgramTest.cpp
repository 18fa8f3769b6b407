// File > Export Library as Text... in the program as main() builds it: the written file has no
// type or creator code and names its text encoding (UTF-8) in the attribute a Mac's text tools
// read; a file that cannot be made is told in the export's own words, and a hot key that
// names no record ends the export before any file is made.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/encodedecode_typecodes.h"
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

}  // namespace
