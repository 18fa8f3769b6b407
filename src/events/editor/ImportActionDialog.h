#pragma once
// The Import Files event's source and category: a folder (imported with its subfolders), the
// music library export or a scan of the media folder, and the category the new tracks get.
// Continue gives "Import " and the source, or "Import to Category “G” from " and the source;
// Cancel gives nothing and keeps the choices for the next use.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class ImportActionDialog final : public QDialog {
    Q_OBJECT

  public:
    // The category pop-up's fixed rows; the library's categories follow the separator.
    enum Row { kEditCategories, kSelectMultiple, kNoCategory, kSameAsFolder, kToday, kSeparator };

    explicit ImportActionDialog(QWidget* parent = nullptr);

    // Shows the window modally; the action text after Continue, else the empty text.
    QString dialog();
    QString actionText() const { return actionText_; }

    // The rows rebuilt from the library's categories, the genre option and today's date.
    void buildRows();
    // A row chosen in the pop-up (or selected by the window's own steps).
    void ImportCategory_Change(int row);
    // The pop-up is about to open: the rows are rebuilt, "Select Multiple..." falls back.
    void ImportCategory_MouseDown();
    void Folder_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    QString ImportCats() const { return importCats_; }
    QString myFolder() const { return myFolder_; }
    QRadioButton* Folder() const { return Folder_; }
    QRadioButton* iTunesSpot() const { return iTunesSpot_; }
    QRadioButton* iTunesFull() const { return iTunesFull_; }
    QComboBox* ImportCategory() const { return ImportCategory_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void select(int row);
    void sourceClicked(QRadioButton* source);

    QRadioButton* Folder_ = nullptr;
    QRadioButton* iTunesSpot_ = nullptr;
    QRadioButton* iTunesFull_ = nullptr;
    QComboBox* ImportCategory_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QString importCats_;
    QString myFolder_;
    QString actionText_;
    bool selecting_ = false;
};
