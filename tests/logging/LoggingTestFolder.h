#pragma once
// What the play log's tests share: a Logs folder of the test's own and an empty library, each
// set as the program's for the fixture's lifetime.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/files/BackgroundWrites.h"

// An empty library installed as the program's while it lives.
struct LoggingTestLibrary {
    zuDb* db = nullptr;
    LoggingTestLibrary() {
        auto owned = std::make_unique<zuDb>();
        db = owned.get();
        zuDbMod::setZuData(std::move(owned));
    }
    ~LoggingTestLibrary() { zuDbMod::setZuData(nullptr); }
    LoggingTestLibrary(const LoggingTestLibrary&) = delete;
    LoggingTestLibrary& operator=(const LoggingTestLibrary&) = delete;
};

// A Logs folder of the test's own, set as the program's while it lives.
struct LoggingTestFolder {
    QTemporaryDir dir;
    QString logs = dir.filePath(QStringLiteral("Logs"));

    LoggingTestFolder() {
        EXPECT_TRUE(dir.isValid() && QDir().mkpath(logs));
        encodedecode::setLogsFolder(logs);
    }
    ~LoggingTestFolder() { encodedecode::setLogsFolder(QString()); }
    LoggingTestFolder(const LoggingTestFolder&) = delete;
    LoggingTestFolder& operator=(const LoggingTestFolder&) = delete;

    // A file in the Logs folder, once the writes handed to the writing thread have landed (the
    // outputs are written there).
    QString inLogs(const QString& name) const {
        platform::waitForBackgroundWrites();
        return QDir(logs).filePath(name);
    }
    // The whole text of a file in the Logs folder; "<missing>" when it cannot be read.
    QString readLog(const QString& name) const {
        QFile file(inLogs(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }
};
