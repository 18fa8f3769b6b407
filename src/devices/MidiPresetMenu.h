#pragma once
// The rows of the MIDI mapping window's preset menu and, row for row, the device each preset
// names: "None", the built-in presets sorted by caption, one separator, the user's presets
// sorted by caption. Built-in presets lie in the program's resources folder and its "MIDI
// Presets" sub-folder; the user's in "MIDI Presets" of the data folder.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct MidiPresetRow {
    enum class Kind { None, BuiltIn, Separator, User };
    Kind kind = Kind::None;
    QString caption;
    QString file;  // empty for "None" and the separator
};

class MidiPresetMenu {
  public:
    static const QPair<QString, QString>& placeholder();  // ("!!!", "!!!")

    // RefreshPresetsList's listing; `failure` hears each preset whose device could not be
    // read (its row still gets the placeholder pair).
    void refresh(const QStringList& builtInFolders, const QString& userFolder,
                 const std::function<void(const QString&)>& failure);

    const std::vector<MidiPresetRow>& rows() const { return rows_; }
    const QList<QPair<QString, QString>>& devices() const { return devices_; }
    // 1 plus the built-in presets: the separator's index.
    int builtInPresetCount() const { return builtInPresetCount_; }
    // The first row whose caption equals the name (letter case ignored), else 0 ("None").
    int rowNamed(const QString& caption) const;
    bool isUserRow(int row) const { return row > builtInPresetCount_ && row < int(rows_.size()); }
    QStringList captions() const;

    // Where built-in presets come from: $KELVARA_RESOURCES_DIR, else the share folder beside
    // the program (../share/kelvara), else "resources" beside it.
    static QString resourcesFolder();
    static QStringList builtInFolders(const QString& resources);

  private:
    std::vector<MidiPresetRow> rows_;
    QList<QPair<QString, QString>> devices_;
    int builtInPresetCount_ = 1;
};
