#pragma once
// The library scans' common test setting: a fresh library object installed as the program's,
// the window doubles recording into one call list, and media files made in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../core/UiServicesDouble.h"
#include "LibrarySeamDoubles.h"
#include "ScanUiDouble.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

class ScanFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scanUi.calls = &ui.calls;
        auto library = std::make_unique<zuDb>();
        db = library.get();
        zuDbMod::setZuData(std::move(library));
        wait.progress = [this](const QString& text) {
            ui.calls << "wait1.updateProgress(" + text + ")";
        };
        window.tick = [this] { ++mainloops; };
    }
    void TearDown() override {
        db->RefreshDatabaseThread().cancelAndJoin();
        zuDbMod::setZuData(nullptr);
    }

    // A small file standing for a track, its folders made as needed.
    QString touch(const QString& name) {
        const QString path = dir.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("audio");
        return path;
    }
    // A record of the file, with the library left unchanged.
    zuDb::Index add(const QString& path, std::uint64_t id = 0, const QString& categories = {}) {
        const zuDb::Index r = db->newRecord();
        db->title(r, 0, QStringLiteral("Song %1").arg(r));
        db->filepath(r, 0, path);
        db->fileID(r, 0, id);
        if (!categories.isEmpty()) db->categories(r, 0, categories);
        db->libraryChanged(false);
        return r;
    }

    QTemporaryDir dir;
    UiServicesDouble ui;
    WaitWindowDouble wait;
    WindowDouble window;
    ScanUiDouble scanUi;
    zuDb* db = nullptr;
    int mainloops = 0;
};
