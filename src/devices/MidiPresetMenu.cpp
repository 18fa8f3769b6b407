/*
 * Builds the rows of the preset menu from folder listings and reads the device that each preset
 * file names. refresh() rebuilds rows_ and devices_ together, so one index serves both lists, and
 * the lookups answer from what the last refresh left. resourcesFolder() finds where the program's
 * resources lie, and builtInFolders() turns that into the folder list refresh() takes.
 */
#include "devices/MidiPresetMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "devices/MidiPresetFile.h"

namespace {

// Items directly in the folder whose names hold ".rizu", sorted by caption (letter case
// ignored, then exactly, so that the order never depends on the folder's).
std::vector<MidiPresetRow> presetsIn(const QString& folder, MidiPresetRow::Kind kind) {
    std::vector<MidiPresetRow> found;
    // An empty path means the current directory to QDir, so without this return an unset folder
    // would list whatever lies there.
    if (folder.isEmpty()) return found;
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        // The text may stand anywhere in the name: "Deck.rizu.bak" is listed too, with the caption
        // "Deck".
        if (!item.fileName().contains(midipreset::kExtension, Qt::CaseInsensitive)) continue;
        found.push_back({kind, midipreset::captionOf(item.fileName()), item.absoluteFilePath()});
    }
    return found;
}

void sortByCaption(std::vector<MidiPresetRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const MidiPresetRow& a, const MidiPresetRow& b) {
        const int folded = a.caption.compare(b.caption, Qt::CaseInsensitive);
        // Captions that differ only in case fall back to the exact comparison, which puts "Deck"
        // before "deck". Fully equal captions keep the order they were found in, as the sort is
        // stable.
        return folded != 0 ? folded < 0 : a.caption < b.caption;
    });
}

}  // namespace

const QPair<QString, QString>& MidiPresetMenu::placeholder() {
    static const QPair<QString, QString> pair{QStringLiteral("!!!"), QStringLiteral("!!!")};
    return pair;
}

void MidiPresetMenu::refresh(const QStringList& builtInFolders, const QString& userFolder,
                             const std::function<void(const QString&)>& failure) {
    rows_.clear();
    devices_.clear();
    rows_.push_back({MidiPresetRow::Kind::None, QStringLiteral("None"), {}});
    std::vector<MidiPresetRow> builtIn;
    for (const QString& folder : builtInFolders) {
        const auto more = presetsIn(folder, MidiPresetRow::Kind::BuiltIn);
        builtIn.insert(builtIn.end(), more.begin(), more.end());
    }
    // Sorted only once the folders are joined, so that their presets mix in one alphabetical run.
    sortByCaption(builtIn);
    std::vector<MidiPresetRow> user = presetsIn(userFolder, MidiPresetRow::Kind::User);
    sortByCaption(user);
    rows_.insert(rows_.end(), builtIn.begin(), builtIn.end());
    // Taken before the separator goes in, so the size is the separator's index: with three
    // built-in presets rows 0 to 3 exist, the value is 4, and the user's rows begin at 5.
    builtInPresetCount_ = static_cast<int>(rows_.size());
    rows_.push_back({MidiPresetRow::Kind::Separator, {}, {}});
    rows_.insert(rows_.end(), user.begin(), user.end());
    // One device entry per row, whatever happens, so that entry i stays with row i.
    for (const MidiPresetRow& row : rows_) {
        if (row.file.isEmpty()) {
            devices_.push_back(placeholder());
            continue;
        }
        QString problem;
        const auto [maker, model] = midipreset::presetDevice(row.file, &problem);
        if (!problem.isEmpty()) {
            if (failure) failure(problem);
            devices_.push_back(placeholder());
        } else {
            devices_.push_back({maker, model});
        }
    }
}

int MidiPresetMenu::rowNamed(const QString& caption) const {
    for (int i = 0; i < int(rows_.size()); ++i) {
        // The separator's caption is empty, so an empty name would otherwise select it.
        if (rows_[i].kind == MidiPresetRow::Kind::Separator) continue;
        if (rows_[i].caption.compare(caption, Qt::CaseInsensitive) == 0) return i;
    }
    // An unknown name and "None" give the same answer, as does a menu not yet refreshed, whose
    // rows are still empty.
    return 0;
}

QStringList MidiPresetMenu::captions() const {
    QStringList all;
    for (const MidiPresetRow& row : rows_) all << row.caption;
    return all;
}

QString MidiPresetMenu::resourcesFolder() {
    const QString fromEnvironment = qEnvironmentVariable("KELVARA_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QDir program(QCoreApplication::applicationDirPath());
    const QString shared = program.absoluteFilePath(QStringLiteral("../share/kelvara"));
    if (QFileInfo(shared).isDir()) return QDir::cleanPath(shared);
    return program.absoluteFilePath(QStringLiteral("resources"));
}

QStringList MidiPresetMenu::builtInFolders(const QString& resources) {
    return {QDir(resources).absoluteFilePath(QStringLiteral("MIDI Presets")), resources};
}
