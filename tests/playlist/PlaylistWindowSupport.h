#pragma once
// The main window for playlist command tests: an operator whose answers and Option key the
// test sets, and helpers that fill the panes' lists.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/PlaylistOperator.h"

struct ScriptedPlaylistOperator final : PlaylistOperator {
    QStringList asked;  // each question, with " [OK caption]"
    bool answer = true;
    bool option = false;
    bool tickTrash = false;  // the removal question's box is ticked by the operator

    bool confirm(const QString& message, const QString& okCaption) override {
        asked << message + QStringLiteral(" [") + okCaption + QLatin1Char(']');
        return answer;
    }
    bool confirmRemoval(const QString& message, bool& trash) override {
        asked << message +
                     (trash ? QStringLiteral(" [Remove, ticked]") : QStringLiteral(" [Remove]"));
        if (tickTrash) trash = true;
        return answer;
    }
    bool optionKey() override { return option; }
};

// The window's operator replaced by a scripted one, which the window owns.
inline ScriptedPlaylistOperator& scriptOperator(form1& window) {
    auto scripted = std::make_unique<ScriptedPlaylistOperator>();
    ScriptedPlaylistOperator& raw = *scripted;
    window.playlistOperator = std::move(scripted);
    return raw;
}

inline ZuList& playlistList(form1& window) { return *window.cPlaylist()->list(); }
inline ZuList& libraryList(form1& window) { return *window.cLibrary()->list(); }

inline void fillList(ZuList& list, const std::vector<std::int64_t>& records, int cueOffset = 0) {
    for (std::int64_t r : records) list.addRow(r, false);
    list.cueOffset = cueOffset;
}

inline std::vector<std::int64_t> rowsOf(ZuList& list) {
    std::vector<std::int64_t> rows;
    for (int row = 1; row <= list.listCount; ++row) rows.push_back(list.rowRecord(row));
    return rows;
}

// A data folder and settings store of the test's own, for its lifetime.
struct PlaylistDataFolder {
    QTemporaryDir dir;
    QString saved = encodedecode::libpath();
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    PlaylistDataFolder() {
        encodedecode::setLibpath(dir.path());
        prefs = std::make_unique<ZuPreferences>(QDir(dir.path()).filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    ~PlaylistDataFolder() {
        encodedecode::setZuPrefs(savedPrefs);
        encodedecode::setLibpath(saved);
    }
    static void set(std::int64_t id, const QString& value) {
        encodedecode::resWrite(value, id, QFileInfo(), true);
    }
};
