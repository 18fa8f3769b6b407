// Keeping drives awake: every tick writes the hidden 1200-byte file to the top of each
// external drive, replaced whole (a link planted under its name is replaced, its target left
// alone); a drive that cannot be written is passed over; ticks while the program starts up
// or with the preference off touch nothing; switching the preference off after it was on
// removes the files. Which mounted volumes count as external comes from the kernel's block
// devices (a fake sysfs tree here).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "StartupFixture.h"
#include "controls/Timer.h"
#include "core/FileTypes.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "mainwindow/drives/FormKeepDrives.h"
#include "mainwindow/drives/KeepDrivesAwake.h"
#include "mainwindow/form1.h"
#include "platform/files/ExternalDrives.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString keepAwakeFile(const QString& root) {
    return QDir(root).filePath(KeepDrivesAwake::fileName());
}

struct Drives {
    QTemporaryDir first, second;
    QStringList roots() const { return {first.path(), second.path()}; }
};

TEST(KeepDrivesAwakeTest, ATickWritesTheHiddenFileToEveryDriveWhole) {
    FileTypes::_Initialize();  // as the program does at its start
    Drives drives;
    // The second drive holds an older, longer file and the first a link to a file elsewhere.
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("notes.txt"));
    {
        QFile notes(target);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the operator's notes");
    }
    ASSERT_TRUE(QFile::link(target, keepAwakeFile(drives.first.path())));
    {
        QFile old(keepAwakeFile(drives.second.path()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    KeepDrivesAwake job([&] { return drives.roots(); });
    ASSERT_TRUE(job.tick());
    job.waitForWrites();

    EXPECT_TRUE(KeepDrivesAwake::fileName().startsWith(u'.'));  // hidden from listings
    for (const QString& root : drives.roots()) {
        const QString file = keepAwakeFile(root);
        EXPECT_FALSE(QFileInfo(file).isSymLink()) << root.toStdString();
        const QByteArray bytes = readAll(file);
        ASSERT_EQ(bytes.size(), 1200) << root.toStdString();
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(qFromBigEndian<qint16>(bytes.constData() + i * 2), 65);
        EXPECT_EQ(encodedecode::MacType(QFileInfo(file)), QStringLiteral("TEXT"))
            << "a plain text file";
    }
    EXPECT_EQ(readAll(target), QByteArray("the operator's notes"));

    job.removeFiles();
    for (const QString& root : drives.roots()) EXPECT_FALSE(QFileInfo::exists(keepAwakeFile(root)));
}

TEST(KeepDrivesAwakeTest, ADriveThatCannotBeWrittenIsPassedOver) {
    Drives drives;
    const QString gone = drives.first.path() + QStringLiteral("/unmounted");
    KeepDrivesAwake job([&] { return QStringList{gone, drives.second.path()}; });
    ASSERT_TRUE(job.tick());
    job.waitForWrites();
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(readAll(keepAwakeFile(drives.second.path())).size(), 1200);
}

struct KeepAwakeWindow : StartupFixture {
    Drives drives;
    form1 window;
    FormKeepDrives& keeper = FormKeepDrives::attach(window, [this] { return drives.roots(); });
    ~KeepAwakeWindow() { encodedecode::setStartingup(false); }
    bool written() const { return QFileInfo::exists(keepAwakeFile(drives.first.path())); }
};

TEST(KeepDrivesAwakeTest, ThePreferenceDrivesTheTimerAndTicksWaitForTheEndOfTheStart) {
    KeepAwakeWindow k;
    EXPECT_EQ(k.window.KeepHDSpinning()->mode(), Timer::Off);
    EXPECT_EQ(k.window.KeepHDSpinning()->Period(), 30000);
    // Off: a tick writes nothing.
    k.keeper.KeepHDSpinning_Action();
    k.keeper.job().waitForWrites();
    EXPECT_FALSE(k.written());

    k.keeper.keepAllDrivesSpinning(true);
    EXPECT_EQ(k.window.KeepHDSpinning()->mode(), Timer::Multiple);
    encodedecode::setStartingup(true);
    k.keeper.KeepHDSpinning_Action();
    k.keeper.job().waitForWrites();
    EXPECT_FALSE(k.written());
    encodedecode::setStartingup(false);
    k.keeper.KeepHDSpinning_Action();
    k.keeper.job().waitForWrites();
    EXPECT_TRUE(k.written());

    k.keeper.keepAllDrivesSpinning(false);
    EXPECT_EQ(k.window.KeepHDSpinning()->mode(), Timer::Off);
    EXPECT_FALSE(k.written());
}

TEST(KeepDrivesAwakeTest, TheStoredPreferenceStartsTheTimerAndTheQuitRemovesTheFiles) {
    StartupFixture f;
    f.set(SettingsIds::KeepDrivesSpinning, QStringLiteral("1"));
    Drives drives;
    form1 window;
    FormKeepDrives& keeper = FormKeepDrives::attach(window, [&] { return drives.roots(); });
    EXPECT_EQ(window.KeepHDSpinning()->mode(), Timer::Multiple);
    keeper.KeepHDSpinning_Action();
    keeper.stopForQuit();
    EXPECT_EQ(window.KeepHDSpinning()->mode(), Timer::Off);
    for (const QString& root : drives.roots()) EXPECT_FALSE(QFileInfo::exists(keepAwakeFile(root)));
}

// A fake sysfs: class/block/<name> links into a device tree.
struct FakeSysfs {
    QTemporaryDir root;
    // `device` is the disk's folder under devices/, with the partition when `partition`.
    void add(const QString& name, const QString& diskPath, bool partition, const char* removable) {
        const QString disk = root.path() + QStringLiteral("/devices/") + diskPath;
        QDir().mkpath(disk);
        QFile flag(disk + QStringLiteral("/removable"));
        if (flag.open(QIODevice::WriteOnly)) flag.write(removable);
        QString entry = disk;
        if (partition) {
            entry = disk + QStringLiteral("/part1");
            QDir().mkpath(entry);
            QFile mark(entry + QStringLiteral("/partition"));
            if (mark.open(QIODevice::WriteOnly)) mark.write("1");
        }
        QDir().mkpath(root.path() + QStringLiteral("/class/block"));
        QFile::link(entry, root.path() + QStringLiteral("/class/block/") + name);
    }
};

TEST(KeepDrivesAwakeTest, OnlyRemovableAndUsbDisksAreExternal) {
    struct Case {
        const char* what;
        const char* diskPath;
        bool partition;
        const char* removable;
        bool external;
    };
    const Case cases[] = {
        {"a partition of a USB disk", "pci0000:00/usb2/2-1/block/sdb", true, "0", true},
        {"a card reader's removable disk", "pci0000:00/mmc0/block/mmcblk0", true, "1\n", true},
        {"the internal disk", "pci0000:00/ata1/block/sda", true, "0", false},
        {"a whole internal disk", "pci0000:00/nvme0/block/nvme0n1", false, "0", false},
    };
    for (const Case& c : cases) {
        FakeSysfs sys;
        // The device node is a real one; its name is what sysfs is asked about.
        sys.add(QStringLiteral("null"), QString::fromLatin1(c.diskPath), c.partition, c.removable);
        EXPECT_EQ(platform::files::isRemovableOrExternalDevice(QStringLiteral("/dev/null"),
                                                               sys.root.path()),
                  c.external)
            << c.what;
    }
    FakeSysfs none;
    EXPECT_FALSE(platform::files::isRemovableOrExternalDevice(QStringLiteral("/dev/null"),
                                                              none.root.path()));
    EXPECT_FALSE(platform::files::isRemovableOrExternalDevice(QStringLiteral("tmpfs")));
    EXPECT_FALSE(platform::files::isRemovableOrExternalDevice(QStringLiteral("server:/export")));
}

}  // namespace
