#pragma once
// The import options: whether a folder import reads the program's own stored values and
// takes the genre tag as the category (settings 3034, 3033), the extensions it skips
// (setting 3075; the list in force follows the field as typed, and OK stores the field),
// for the music library import whether it takes music videos (setting 3219) and the reset of
// its import mark, and the music library's media folder (settings 3014 and 3013), where its
// exported library XML is looked for first. OK with Alt held asks instead for the mode of a
// missing Title (setting 3387: keep or trim the file name's track number). One instance,
// created hidden; Return, Enter, Escape and Ctrl+. hide it without storing the field. Main
// thread.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class ImportOptionsWindow final : public QDialog {
  public:
    // Asks for a folder, starting in `startFolder`; the empty text cancels.
    using ChooseFolder = std::function<QString(QWidget* parent, const QString& startFolder)>;

    explicit ImportOptionsWindow(QWidget* parent = nullptr);

    // Set: asks for the media folder (starting in the Music folder) and keeps the choice.
    void setiTunesPathDialog();
    // The folder chooser of Set (a test gives its own).
    void setChooseMediaFolderForTesting(ChooseFolder choose) {
        chooseMediaFolder_ = std::move(choose);
    }

    // The one-time migration of a list stored before its version mark (setting 3210) was 2.
    static QString migratedExtensions(QString list);
    // The field's text for a stored list: the default list for an empty one, empty for "none".
    static QString fieldText(const QString& list);

    QCheckBox* UseKelvTagsOption() const { return ownTags_; }
    QCheckBox* UseGenreTagOption() const { return genreTags_; }
    QPlainTextEdit* filterExtentions() const { return extensions_; }
    QPushButton* OKButt() const { return ok_; }
    QCheckBox* iTunesIncludesMusicVideos() const { return musicVideos_; }
    QPushButton* ResetImportDate() const { return resetImportDate_; }
    QPushButton* iTunesMediaFolderSet() const { return mediaFolderSet_; }
    QPushButton* iTunesMediaFolderDefault() const { return mediaFolderDefault_; }
    QLabel* itunesPath() const { return mediaFolder_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadExtensions();
    void extensionsChanged();
    void storeExtensions();

    QCheckBox* ownTags_;
    QCheckBox* genreTags_;
    QPlainTextEdit* extensions_;
    QCheckBox* musicVideos_;
    QPushButton* resetImportDate_;
    QPushButton* mediaFolderSet_;
    QPushButton* mediaFolderDefault_;
    QLabel* mediaFolder_;
    QPushButton* ok_;
    ChooseFolder chooseMediaFolder_;
};
