#pragma once
// A fresh start for the start-up tests: a settings store of its own, a home with its own
// Music and Documents folders, the program-wide folder and quit state cleared, and prompts
// that answer from a script instead of showing windows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/startup/DataFolderSetup.h"
#include "mainwindow/startup/StartupPrompts.h"

class PromptsDouble final : public StartupPrompts {
  public:
    QStringList notices, questions;
    QStringList quitMessages;   // the messages of a start that ends
    bool answer = false;        // what every question answers
    QStringList chosenFolders;  // the new-folder dialog's answers, in turn; then cancel
    int dialogs = 0;
    QStringList splash;  // "hide" / "show"

    void notice(const QString& text) override { notices << text; }
    void quitMessage(const QString& text) override { quitMessages << text; }
    bool ask(const QString& message, const QString&, const QString&, const QString&,
             bool) override {
        questions << message;
        return answer;
    }
    QString chooseNewFolder(const QString&, const QString&, const QString&, const QString&,
                            const QString&) override {
        ++dialogs;
        return chosenFolders.isEmpty() ? QString() : chosenFolders.takeFirst();
    }
    void showSplash(bool on) override {
        splash << (on ? QStringLiteral("show") : QStringLiteral("hide"));
    }
    QStringList tasks;
    void showTask(const QString& task) override { tasks << task; }
};

struct StartupFixture {
    QTemporaryDir home;
    std::unique_ptr<ZuPreferences> prefs;
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    PromptsDouble prompts;

    StartupFixture() {
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(path(QStringLiteral("prefs.ini")));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        encodedecode::setQuitnow(false);
        encodedecode::setLibpath(QString());
        encodedecode::setLogsFolder(QString());
        encodedecode::setDownloadsFolder(QString());
    }
    ~StartupFixture() {
        encodedecode::setZuPrefs(savedPrefs);
        encodedecode::setQuitnow(false);
        encodedecode::setLibpath(QString());
        encodedecode::resetSettingsStoreForTesting();
    }

    QString path(const QString& relative) const { return QDir(home.path()).filePath(relative); }
    QString mkdir(const QString& relative) const {
        QDir().mkpath(path(relative));
        return path(relative);
    }
    void touch(const QString& relative) const {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
    }
    static void set(std::int64_t id, const QString& value) {
        encodedecode::resWrite(value, id, QFileInfo(), true);
    }
    static QString get(std::int64_t id) { return encodedecode::resRead(id); }

    // A home with both user folders.
    UserFolders folders() {
        return {mkdir(QStringLiteral("Music")), mkdir(QStringLiteral("Documents"))};
    }
};
