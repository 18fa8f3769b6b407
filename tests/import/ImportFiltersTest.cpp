// The import filters: the extensions kept out (the operator's list and the program's own),
// the names never imported, the folders an import never enters, and content sniffing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_typecodes.h"
#include "import/ImportFilters.h"

namespace {

using autoimport::isAllowedFolder;
using autoimport::isFilteredExtension;

TEST(ImportFilters, ExtensionsOfTheOperatorAndTheProgram) {
    const QStringList user = {"mp3", "jpg"};
    struct Case {
        const char* extension;
        bool builtIn;
        bool filtered;
    };
    const Case cases[] = {
        {"m3u", true, true},   {"pdf", true, true},   {"epub:", true, true}, {"hkdb", true, true},
        {"m3u", false, false}, {"pdf", false, false}, {"MP3", false, true},  {"Jpg", true, true},
        {"wav", true, false},  {"", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFilteredExtension(c.extension, c.builtIn, user), c.filtered)
            << c.extension << " built-in " << c.builtIn;
    EXPECT_FALSE(isFilteredExtension("mp3", true, {}));
}

TEST(ImportFilters, NamesThatAreNeverImported) {
    for (const char* name : {".DS_Store", "Icon\r", "Desktop DB", ".hidden.mp3", "_DS_Store"})
        EXPECT_TRUE(autoimport::isExcludedName(name)) << name;
    for (const char* name : {"Icon", "song.mp3", "README"})
        EXPECT_FALSE(autoimport::isExcludedName(name)) << name;
    EXPECT_EQ(autoimport::extensionOf("README"), "README");
    EXPECT_EQ(autoimport::extensionOf("a.b.FLAC"), "FLAC");
}

TEST(ImportFilters, FoldersAnImportNeverEnters) {
    struct Case {
        const char* folder;
        bool allowed;
    };
    const Case cases[] = {
        {"/music/iTunes/iTunes Music/Movies/x", false},
        {"/music/iTunes/iTunes Media/Movies", false},
        {"/music/iTunes/iTunes Media/Music/Band", true},
        {"/music/Audiobooks", false},
        {"/backup/Backups.backupdb", false},
        {"/backup/BACKUPS.BACKUPDB", false},
        {"/music/.hidden", false},
        {"/music/x.hidden", true},
        {"/music/Logic.app", false},
        {"/music/Mix.LOGICX", false},
        {"/music/Vol.2", true},
        // The program's own folders by their names, in any copy of a data folder...
        {"/backup/Kelvara/Logs", false},
        {"/backup/Kelvara User Data/Logs", false},
        {"/backup/Kelvara Solo/Playlists/2026", false},
        {"/backup/Kelvara/MIDI Presets", false},
        {"/backup/Kelvara/Downloads", true},
        // ...and where the data folder in use really is, whatever its name.
        {"/srv/station/Events", false},
        {"/srv/station/Library", false},
        {"/srv/station/Library Music", true},
        // A folder that only shares their names is music like any other.
        {"/music/Logs", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAllowedFolder(c.folder, "/srv/station"), c.allowed) << c.folder;

    // A bundle copied from a Mac is one, whatever its name.
    QTemporaryDir dir;
    const QString bundle = dir.filePath("Player");
    ASSERT_TRUE(QDir().mkpath(bundle + "/Contents"));
    QFile plist(bundle + "/Contents/Info.plist");
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
    plist.close();
    EXPECT_FALSE(isAllowedFolder(bundle, {}));
    EXPECT_TRUE(isAllowedFolder(dir.path(), {}));
}

TEST(ImportFilters, DocumentAndApplicationTypeCodesAreFiltered) {
    QTemporaryDir dir;
    const struct {
        const char* type;  // nullptr: the file has no type code
        bool filtered;
    } cases[] = {{"TEXT", true},  {"PDF ", true},  {"APPL", true},  {"drag", true},
                 {"MPG3", false}, {"pdf ", false}, {nullptr, false}};
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::number(n++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        if (c.type) encodedecode::MacType(QFileInfo(path), QString::fromLatin1(c.type));
        EXPECT_EQ(autoimport::isFilteredMacType(path), c.filtered) << (c.type ? c.type : "none");
    }
}

}  // namespace
