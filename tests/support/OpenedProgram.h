#pragma once
// The program as main() builds it, for the tests that drive its real window: settings of the
// test's own, a data folder of its own, the null audio device, and the main window opened and
// shown. Tone tracks go into its library with `addTones`; the program ends with the fixture.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ButtonPress.h"
#include "support/ProgramOpening.h"
#include "support/ScopedEnv.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

struct OpenedProgram {
    // Where the program plays: on the null audio device, or on the audio engine's backend as
    // the test installed it (its devices), following the system's device changes as on a
    // machine with a sound card (there is no sound server to follow, or the one of the
    // test's environment is followed while the decks play on the installed backend), or on
    // the sound server of the test's environment as a station plays (the audible tests'
    // own server).
    enum class Audio { NullDevice, InstalledBackend, InstalledBackendFollowingServer, SoundServer };

    // `stored` holds settings written where the program reads them before it opens.
    using StoredSettings = std::vector<std::pair<SettingsIds::Id, QString>>;
    // Writes into the data folder (its path given) what the program finds there when it
    // opens: a library file, say.
    using DataFolderFiles = std::function<void(const QString& dataFolder)>;
    explicit OpenedProgram(const StoredSettings& stored)
        : OpenedProgram(Audio::NullDevice, stored) {}
    explicit OpenedProgram(const DataFolderFiles& files)
        : OpenedProgram(Audio::NullDevice, {}, files) {}
    explicit OpenedProgram(Audio audio = Audio::NullDevice, const StoredSettings& stored = {},
                           const DataFolderFiles& files = {}) {
        if (audio == Audio::NullDevice) {
            qputenv("KELVARA_AUDIO", "null");
        } else {
            audioSetting.emplace("KELVARA_AUDIO");
            if (audio == Audio::InstalledBackend)
                soundServer.emplace("PULSE_SERVER", QByteArrayLiteral("unix:/nonexistent/pulse"));
        }
        programopening::useDataFolder(data);
        for (const auto& [id, value] : stored) programopening::storeSetting(id, value);
        if (files) files(data.path());
        window = programopening::openAndShow(program);
    }
    ~OpenedProgram() {
        if (window) program.finish(0);
    }
    OpenedProgram(const OpenedProgram&) = delete;
    OpenedProgram& operator=(const OpenedProgram&) = delete;

    // `count` tone tracks of `seconds` each in the library, titled "<name> 0", "<name> 1" ...
    // with the unique IDs "<NAME>-0" ...; `segue` is their segue time when not empty. Their
    // records, in that order.
    std::vector<std::int64_t> addTones(int count, double seconds,
                                       const QString& name = QStringLiteral("Tone"),
                                       const QString& segue = QString()) {
        zuDb& db = zuDbMod::zuData();
        std::vector<std::int64_t> records;
        for (int i = 0; i < count; ++i) {
            const QString path =
                QDir(data.path()).filePath(QStringLiteral("%1%2.wav").arg(name.toLower()).arg(i));
            tonestation::writeTone(path, 440 + 110 * i, seconds);
            const std::int64_t r = db.newRecord();
            db.UniqueID(r, 0, QStringLiteral("%1-%2").arg(name.toUpper()).arg(i));
            db.filepath(r, 0, path);
            db.title(r, 0, QStringLiteral("%1 %2").arg(name).arg(i));
            if (!segue.isEmpty()) db.segueTime(r, 0, segue);
            records.push_back(r);
        }
        db.sortDatabase(-1);
        return records;
    }

    // Waits until the deck on air plays `record`.
    bool onAir(std::int64_t record, int ms = 15000) const {
        return waitUntil(
            [&] {
                return window->DeckCurrent && window->DeckCurrent->playing &&
                       window->DeckCurrent->dbRecord() == record;
            },
            ms);
    }
    // Waits until the idle deck holds `record` and its cueing is done.
    bool cuedWith(std::int64_t record, int ms = 15000) const {
        return waitUntil(
            [&] {
                return window->DeckNext && window->DeckNext->dbRecord() == record &&
                       window->cueNextStep == 0 && !window->cueNextIsDirty();
            },
            ms);
    }

    // A click of the left button at the middle of a control, once it takes presses.
    static void press(QWidget* button) { pressOnceEnabled(button); }

    // Put back once the program has ended.
    std::optional<ScopedEnv> audioSetting, soundServer;
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
};
