#pragma once
// The "Save Playlist" window: the operator names the on-air playlist, picks where it goes
// (the program's own "Playlists" folder or a CSV export), chooses whether tracks already
// played are included, and saves or cancels. While the ambient video playlist is shown in
// the playlist's place, that list is saved instead, to the "Playlists" folder only. One window for
// the program's life, shown and hidden. The save itself writes through PlaylistFileWriter.
//
// Names: ":" becomes "-" as it is typed, at most 250 characters. A name starting with "."
// (the program's hidden files) is refused, and so is one that differs from a saved
// playlist only by letter case (the two would be one playlist to every look-up).
#include <QWidget>

#include "controls/SkinColor.h"
#include "library/playlistfile/PlaylistFileWriter.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class ZuListBox;
class ZuPushButton;
class SavePlaylistMessages;
class SavePlaylistSource;

class savelist1 : public QWidget, public SkinColor::actionNotificationReceiver {
  public:
    static constexpr int kMaxNameLength = 250;
    // The names' indent in the list.
    static constexpr int kNameIndent = 14;

    savelist1(SavePlaylistSource& source, SavePlaylistMessages& messages,
              QWidget* parent = nullptr);
    ~savelist1() override;

    // Prepares and shows the window; does nothing when the gate refuses or nothing waits to
    // be saved.
    void dialog();
    // Lists the saved playlists (":" shown as "/"), sorted, without hidden files.
    void displaysaves();
    void CancelClick();
    // Saves with the window's inputs; `replaceWithoutAsking` skips the replace question.
    void save_click(bool replaceWithoutAsking);

    QLineEdit* listname() const { return listname_; }
    QComboBox* savelocation() const { return savelocation_; }
    ZuListBox* files() const { return files_; }
    QCheckBox* saveall() const { return saveall_; }
    ZuPushButton* save() const { return save_; }
    ZuPushButton* cancel() const { return cancel_; }
    bool saveFromAmbient() const { return saveFromAmbient_; }
    CsvExportSettings& csvSettings() { return csv_; }

    // The location item of the CSV export.
    static QString csvLocation();

    // Recolours the window for the current appearance: the system's colours for the labels,
    // the name field and the two frames on systems from 10.14 on, the theme's before that.
    void PerformAction() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void fadeAway();
    void createControls();
    void listname_TextChange();
    bool files_KeyDown(const QString& key);
    void files_DoubleClick();
    void saveall_Action();
    // The rows to save: from the first unplayed row, or all with saveall on.
    std::vector<PlaylistFileWriter::Index> rowsToSave() const;
    bool checkName(const QString& name, const QString& folder, bool csv);
    void afterSave(const QString& name, bool ownFile);
    void saveAmbient(const QString& fileName);

    SavePlaylistSource& source_;
    SavePlaylistMessages& messages_;
    QFrame* listnameborder_ = nullptr;
    QFrame* filesborder_ = nullptr;
    QLabel* saveAs_ = nullptr;
    QLabel* where_ = nullptr;
    QLineEdit* listname_ = nullptr;
    QComboBox* savelocation_ = nullptr;
    ZuListBox* files_ = nullptr;
    QCheckBox* saveall_ = nullptr;
    QLabel* saveallCaption_ = nullptr;
    ZuPushButton* save_ = nullptr;
    ZuPushButton* cancel_ = nullptr;
    bool saveFromAmbient_ = false;
    QString jumpMatch_;
    qint64 jumpMatchClear_ = 0;
    CsvExportSettings csv_;
};
