#pragma once
// The Import window: where new media come from (a folder or a whole drive) and which category
// the imported tracks get. Cut down to its category row and its buttons, the same window asks
// the category and the options before files dropped on the main window are imported. The
// Music Library source imports the new tracks of a music library's exported XML; the Media
// Folder source scans the chosen media folder (or the default one) as a whole for new files.
// One instance, created hidden; every way out hides it. Main thread.
#include <QDialog>
#include <functional>

#include "import/FolderImportRun.h"

class QComboBox;
class QLabel;
class ZuPushButton;
namespace ZuButtonMod {
class ZuButton;
}
class ImportOptionsWindow;
class zuDb;

class ImportWindow final : public QDialog {
  public:
    using StartImport =
        std::function<void(autoimport::ImportRequest, autoimport::FolderImportRun::Done)>;
    // Asks for a folder, starting in `startFolder`; the empty text cancels.
    using ChooseFolder = std::function<QString(QWidget* parent, const QString& startFolder)>;

    ImportWindow(zuDb& db, StartImport start, QWidget* parent = nullptr);

    // The modal import dialog; the Folder source then asks for the folder and imports it.
    void dialog();
    // The drop layout, modal; true when the operator confirmed. `category` is the
    // category chosen for the dropped items.
    bool showDragnDropOptions(QString& category);
    // Asks for a folder and imports it, after the quick check of the library has relinked
    // files that moved; the home folder and the drives folder themselves are refused.
    void ImportFolder();
    // Scans the media folder for new files into the category `ImportCategories` holds (the
    // chooser asks for the folder when it is missing); a scan that ran to its end becomes
    // the date of the last library import.
    void ImportiTunesFolder();
    void ShowOptions();
    // What the Music Library source starts (the window stays shown until that hides it).
    void setImportMusicLibrary(std::function<void()> start) { musicLibrary_ = std::move(start); }
    // The Music Library row's text, with the date of the last import when there is one.
    void updateSpotlightDateLabelText();

    // The folder chooser (a test gives its own).
    void setChooseFolderForTesting(ChooseFolder choose) { chooseFolder_ = std::move(choose); }

    // The popup's rows rebuilt from the library's categories, the choice kept by its name; as
    // the window opens, at every press on the popup and after the category editor.
    void rebuildCategories();

    QComboBox* ImportCategory() const { return category_; }
    ZuButtonMod::ZuButton* importFile() const { return folder_; }
    ZuButtonMod::ZuButton* SpotlightButt() const { return spotlight_; }
    QLabel* spotlightText() const { return spotlightText_; }
    QLabel* Label2() const { return folderText_; }
    ZuButtonMod::ZuButton* itunesFolderButt() const { return mediaFolder_; }
    QLabel* StaticText8() const { return mediaFolderText_; }
    ZuPushButton* DragDialogOK() const { return ok_; }
    ZuPushButton* ShowImportOptions() const { return options_; }
    ZuPushButton* cancel() const { return cancel_; }
    ImportOptionsWindow& options() const { return *optionsWindow_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum Row { kEditCategories, kSelectMultiple, kNoCategory, kSameAsFolder, kToday, kSeparator };
    void categoryChanged(int row);
    void fitCategoryRows();
    int categoriesFromEditor();
    QString chosenCategory() const;
    // The category that the pop-up's row stands for (the one kept when no row is chosen).
    QString categoryAt(int row) const;
    static QString noCategoryText();
    QString startFolder();
    void sourceLayout();
    void dropLayout();
    void chooseFolderSource();
    void chooseMusicLibrary();
    void chooseMediaFolder();
    void acceptDrop();

    zuDb& db_;
    StartImport start_;
    ChooseFolder chooseFolder_;
    QString lastSelectedImportFolder_;
    bool dialogSemaphore_ = false;
    int lastCategoryRow_ = kNoCategory;
    QString multipleCategories_;  // the names "Select Multiple..." chose
    QString keptCategory_;        // in force while no row is chosen

    QComboBox* category_;
    ZuButtonMod::ZuButton* folder_;
    QLabel* folderText_;
    ZuButtonMod::ZuButton* spotlight_;
    QLabel* spotlightText_;
    std::function<void()> musicLibrary_;
    ZuButtonMod::ZuButton* mediaFolder_;
    QLabel* mediaFolderText_;
    QLabel* heading_;
    QLabel* skippedNote_;
    ZuPushButton* cancel_;
    ZuPushButton* options_;
    ZuPushButton* ok_;
    ImportOptionsWindow* optionsWindow_;
};

// True for the folders an import of a whole folder refuses: the home folder itself and the
// folders that hold the mounted drives.
bool isRefusedImportFolder(const QString& folder);
