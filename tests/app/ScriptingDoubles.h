#pragma once
// Doubles of what the scripting suite and the opened documents reach: the main window (with
// a real playlist list over the library object), the automation switches and a library of
// a few tracks with a rotated category. Each installs itself while it lives.
#include <QStringList>
#include <functional>
#include <memory>

#include "../library/RotationTestSupport.h"
#include "app/menus/MenuMainWindow.h"
#include "app/scripting/ScriptingWindow.h"
#include "controls/ZuList.h"
#include "core/UiServicesDouble.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"

struct ScriptedWindow final : ScriptingWindow {
    QStringList calls;
    bool started = false;
    QString next, name;
    std::function<void()> pendingLoad;  // a load placed later, when the test says so
    bool placeLoadsAtOnce = true;
    OnAirFacts facts;
    ZuList list;
    ScopedSeam<ScriptingWindow> seam{this};

    ScriptedWindow() {
        list.isPlaylist = true;
        list.cueOffset = 0;
    }
    void segway_click() override {
        calls << QStringLiteral("segue");
        started = true;
    }
    void playstart_click() override {
        calls << QStringLiteral("playstart");
        started = !started;
    }
    bool playlistStarted() override { return started; }
    bool keysOn = false;  // Enable Media Keys
    bool mediaKey(int code) override {
        if (keysOn) calls << QStringLiteral("mediaKey(%1)").arg(code);
        return keysOn;
    }
    bool mediaKeysOn() override { return keysOn; }
    ZuList* playlist() override { return &list; }
    void cueNext(bool force) override { calls << QStringLiteral("cueNext(%1)").arg(force); }
    QString loadnext() override { return next; }
    void setLoadnext(const QString& value) override { next = value; }
    QString playlistName() override { return name; }
    void setPlaylistName(const QString& value) override { name = value; }
    void loadPlaylist(bool clearList, bool insertAtTop, std::function<void()> placed) override {
        calls << QStringLiteral("load(%1,%2,%3)").arg(next).arg(clearList).arg(insertAtTop);
        // The load shows its playlist's name, as the pane does.
        name = next;
        pendingLoad = std::move(placed);
        if (placeLoadsAtOnce) placeLoad();
    }
    void placeLoad() {
        if (pendingLoad) std::exchange(pendingLoad, nullptr)();
    }
    void talkOver(bool value) override { calls << QStringLiteral("talkOver(%1)").arg(value); }
    OnAirFacts onAir() override { return facts; }
    void raise() override { calls << QStringLiteral("raise"); }
    void quit() override { calls << QStringLiteral("quit"); }
    void importMidiPreset(const QString& path) override {
        calls << QStringLiteral("midiPreset(%1)").arg(QFileInfo(path).fileName());
    }
    void dropImport(const QString& path) override {
        calls << QStringLiteral("dropImport(%1)").arg(QFileInfo(path).fileName());
    }
};

struct ScriptedSwitches final : AutomationSwitches {
    QStringList calls;
    bool EventsEnable() override { return false; }
    void setEventsEnable(bool on) override { calls << QStringLiteral("events(%1)").arg(on); }
    bool RulesEnabled() override { return false; }
    void setRulesEnabled(bool on) override { calls << QStringLiteral("rules(%1)").arg(on); }
    bool AutoSegIsOn() override { return false; }
    void setAutoSeg(bool on) override { calls << QStringLiteral("auto(%1)").arg(on); }
    ScopedSeam<AutomationSwitches> seam{this};
};

// Tracks "Blue Moon" (1), "Blue Moon Rising" (2) and "Moonlight" (3); the last two in "Pop".
struct ScriptingLibrary {
    RotationTestDb* db = nullptr;
    ScriptingLibrary() {
        auto owned = std::make_unique<RotationTestDb>();
        db = owned.get();
        db->setCategories({"Pop"});
        db->fileExists = [](zuDb::Index) { return true; };
        db->allowNow = [](zuDb::Index) { return true; };
        const char* titles[] = {"Blue Moon", "Blue Moon Rising", "Moonlight"};
        for (int i = 0; i < 3; ++i) {
            const zuDb::Index r = db->add(QStringLiteral("Artist"), i ? "Pop" : "");
            db->title(r, 0, QString::fromLatin1(titles[i]));
        }
        zuDbMod::setZuData(std::move(owned));
    }
    ~ScriptingLibrary() { zuDbMod::setZuData(nullptr); }
};
