// File > Export Library as Text... in the program as main() builds it: the written file has no
// type or creator code and names its text encoding (UTF-8) in the attribute a Mac's text tools
// read.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/encodedecode_typecodes.h"
#include "mainwindow/logwindow/FormLibraryFiles.h"
#include "platform/files/ExtendedAttributes.h"
#include "support/OpenedProgram.h"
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

}  // namespace
