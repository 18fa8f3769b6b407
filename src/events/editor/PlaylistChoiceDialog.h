#pragma once
// A plain chooser of one saved playlist for an event, with the box that randomizes it when it
// opens: it stands in for the program's list chooser until that is here. Gives "Playlist: "
// or "Randomized Playlist: " and the playlist's name, or the empty text when cancelled.
#include <QDialog>
#include <QString>

class QCheckBox;
class QListWidget;
class QPushButton;

class PlaylistChoiceDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit PlaylistChoiceDialog(QWidget* parent = nullptr);

    // Lists the saved playlists of the data folder's "Playlists" folder by name.
    void list();
    // The chooser's text for the selected playlist, empty when none is selected.
    QString chosen() const;
    QString dialog();

    QListWidget* files() const { return files_; }
    QCheckBox* randomizeIt() const { return randomizeIt_; }
    QPushButton* buttonOK() const { return buttonOK_; }

  private:
    QListWidget* files_ = nullptr;
    QCheckBox* randomizeIt_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};
