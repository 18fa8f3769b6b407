#pragma once
// The import options: whether a folder import reads the program's own stored values and
// takes the genre tag as the category (settings 3034, 3033), the extensions it skips
// (setting 3075, kept in force in memory as typed), and the mode for a missing Title
// (setting 3387: keep or trim the file name's track number), a visible choice here, and for
// the music library import whether it takes music videos (setting 3219) and the reset of
// its import mark. The media folder row has no counterpart on this platform and is left
// out. One instance, created hidden; hiding it by any key or by OK stores the extensions, so
// what is in force is what is saved. Main thread.
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class ImportOptionsWindow final : public QDialog {
  public:
    explicit ImportOptionsWindow(QWidget* parent = nullptr);

    // The one-time migration of a list stored before its version mark (setting 3210) was 2.
    static QString migratedExtensions(QString list);
    // The field's text for a stored list: the default list for an empty one, empty for "none".
    static QString fieldText(const QString& list);

    QCheckBox* UseKelvTagsOption() const { return ownTags_; }
    QCheckBox* UseGenreTagOption() const { return genreTags_; }
    QPlainTextEdit* filterExtentions() const { return extensions_; }
    QCheckBox* keepTrackNumbers() const { return keepTrackNumbers_; }
    QPushButton* OKButt() const { return ok_; }
    QCheckBox* iTunesIncludesMusicVideos() const { return musicVideos_; }
    QPushButton* ResetImportDate() const { return resetImportDate_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void loadExtensions();
    void extensionsChanged();
    void storeExtensions();

    QCheckBox* ownTags_;
    QCheckBox* genreTags_;
    QPlainTextEdit* extensions_;
    QCheckBox* keepTrackNumbers_;
    QCheckBox* musicVideos_;
    QPushButton* resetImportDate_;
    QPushButton* ok_;
    bool shown_ = false;
};
