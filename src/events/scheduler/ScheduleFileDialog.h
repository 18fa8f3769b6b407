#pragma once
// The two list dialogs of the scheduler: the chooser of a file of the "Playlists" folder
// (playlists and schedules alike, under "Select a Playlist Schedule:") and the save sheet
// that names a playlist file there. Hidden files are never listed, and a typed name that
// would leave the folder or name a hidden file is refused. Modal over the given window.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class ScheduleFileDialog final : public QDialog {
  public:
    enum class Mode { Choose, Save };

    ScheduleFileDialog(Mode mode, const QString& folder, const QString& okCaption,
                       QWidget* parent = nullptr);

    // The chosen file's path, or empty when cancelled.
    static QString choose(QWidget* over, const QString& folder, const QString& okCaption);
    static QString saveTarget(QWidget* over, const QString& folder, const QString& proposed);

    QListWidget* files() const { return files_; }
    QLineEdit* name() const { return name_; }
    QPushButton* ok() const { return ok_; }
    // The path the dialog stands at: the selected file, or the typed name in the folder.
    QString targetPath() const;

  private:
    void listFolder();
    void updateOk();

    Mode mode_;
    QString folder_;
    QListWidget* files_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
};
