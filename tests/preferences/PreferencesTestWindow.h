#pragma once
// A preferences window over a settings store of the test's own, with scripted answers to its
// dialogs, the main window's switches recorded, and the upward services doubled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

#include "app/menus/MenuMainWindow.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/events/EventsList.h"
#include "platform/Seam.h"
#include "platform/system/OneAtATimePool.h"
#include "preferences/PreferencesDialogs.h"
#include "preferences/PreferencesWindow.h"

// Answers the dialogs in turn from the scripts; records what was asked.
class PreferencesScriptedDialogs final : public PreferencesDialogs {
  public:
    std::deque<QString> files, folders, categories, menuChoices, answers;
    QStringList asked;
    std::vector<SaveRequest> saves;
    QString openFile(QWidget*, const QString& title, const QString&) override {
        return next(files, QStringLiteral("openFile ") + title);
    }
    QString saveFile(QWidget*, const SaveRequest& request) override {
        saves.push_back(request);
        return next(files, QStringLiteral("saveFile ") + request.title);
    }
    QString chooseList(QWidget*, const QString& kind, const QString& ok) override {
        return next(files, QStringLiteral("chooseList %1 %2").arg(kind, ok));
    }
    QString saveListAs(QWidget*, const QString& kind, const QString&, const QString&) override {
        return next(files, QStringLiteral("saveListAs ") + kind);
    }
    QString chooseFolder(QWidget*, const QString& title) override {
        return next(folders, QStringLiteral("chooseFolder ") + title);
    }
    QString chooseCategories(QWidget*, const QString& mode, const QString& current) override {
        return next(categories, QStringLiteral("chooseCategories %1 [%2]").arg(mode, current));
    }
    void caution(QWidget*, const QString& title, const QString&, const QString&) override {
        asked << QStringLiteral("caution ") + title;
    }
    // An unanswered question takes its default button.
    QString ask(QWidget*, const QString& message, const QString&, const QString& first,
                const QString&) override {
        const QString answer = next(answers, QStringLiteral("ask ") + message);
        return answer.isEmpty() ? first : answer;
    }
    QString popupMenu(QWidget*, const QStringList& items) override {
        menuItems = items;
        return next(menuChoices, QStringLiteral("popupMenu"));
    }
    QStringList menuItems;

  private:
    QString next(std::deque<QString>& answers, const QString& question) {
        asked << question;
        if (answers.empty()) return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The main window's two switches, as a plain record of their states and changes.
class PreferencesTestSwitches final : public AutomationSwitchesDefaults {
  public:
    bool events = false, rules = false;
    QStringList changes;
    bool EventsEnable() override { return events; }
    void setEventsEnable(bool on) override {
        if (on == events) return;
        events = on;
        changes << QStringLiteral("events %1").arg(on);
    }
    bool RulesEnabled() override { return rules; }
    void setRulesEnabled(bool on) override {
        if (on == rules) return;
        rules = on;
        changes << QStringLiteral("rules %1").arg(on);
    }
};

class PreferencesEventsHost final : public events::EventsListHostDefaults {
  public:
    void reportLine(const QString&) override {}
    void playLogLine(const QString&) override {}
    void showSaveError(const QString&) override {}
    bool startingUp() override { return false; }
    bool quitting() override { return false; }
};

class PreferencesWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath(QStringLiteral("prefs.ini")));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
    }
    // As the program's end: the keyring's read the Logging page asked for ends before the
    // settings it reads go, and never runs on into the process's exit.
    void TearDown() override {
        window_.reset();
        platform::endOneAtATimePools();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    static void put(SettingsIds::Id id, const QString& value) {
        encodedecode::resWrite(value, id, {}, true);
    }
    static QString read(SettingsIds::Id id) { return encodedecode::resRead(id); }
    // Makes the window as the program does: after the stored settings are in place.
    prefs::PreferencesWindow& window() {
        if (!window_) window_ = std::make_unique<prefs::PreferencesWindow>(dialogs_, events_);
        return *window_;
    }

    QTemporaryDir dir_;
    std::unique_ptr<ZuPreferences> prefs_;
    UiServicesDouble ui_;
    PreferencesTestSwitches switches_;
    ScopedSeam<AutomationSwitches> switchesSeam_{&switches_};
    PreferencesScriptedDialogs dialogs_;
    PreferencesEventsHost eventsHost_;
    events::EventsList events_{eventsHost_};
    std::unique_ptr<prefs::PreferencesWindow> window_;
};
