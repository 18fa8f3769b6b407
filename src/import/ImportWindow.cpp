#include "import/ImportWindow.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "controls/SmallSystemFont.h"
#include "controls/ZuButton.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportState.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/files/Volumes.h"
#include "tools/FolderChooser.h"

namespace {

constexpr int kWidth = 356, kSourceHeight = 320, kDropHeight = 130;
constexpr int kCategoryLeft = 178, kCategoryWidth = 135;

QLabel* label(QWidget* parent, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setWordWrap(true);
    return l;
}

// The program's push button, bold with the light text of the dark window; it takes no
// keyboard focus (Return and Escape are the window's own keys).
ZuPushButton* button(QWidget* parent, const QString& text, QRect place) {
    auto* b = new ZuPushButton(text, parent);
    b->setGeometry(place);
    b->setBold(true);
    b->setTextColor(0xB2B7C2);
    b->setTextColorOn(0xB2B7C2);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A source's icon with its caption below, in the dark style; it takes no keyboard focus,
// so the window's own keys reach the window.
ZuButtonMod::ZuButton* sourceButton(QWidget* parent, const QString& caption, const char* icon,
                                    QRect place) {
    auto* b = new ZuButtonMod::ZuButton(parent);
    b->setGeometry(place);
    b->setCaption(caption);
    b->pdf = QString::fromLatin1(icon);
    b->drawCaption = true;
    b->captionOnLeft = false;
    b->Font = QStringLiteral("System");
    b->FontSize = 9;
    b->Bold = true;
    b->darkMode = true;
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The folder the mounted drives appear in, when there is one.
QString volumesFolder() {
    for (const QString& root : platform::files::mediaRoots())
        if (QFileInfo(root).isDir()) return root;
    return {};
}

QString todayCategory() {
    QString date = QLocale::system().toString(platform::currentDate(), QLocale::ShortFormat);
    return u' ' + date.replace(u'/', u'-') + u' ' + TR::TRImport();
}

}  // namespace

bool isRefusedImportFolder(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    const QString user = qEnvironmentVariable("USER");
    QStringList refused = {QDir::homePath(), QStringLiteral("/"), QStringLiteral("/media"),
                           QStringLiteral("/mnt"), QStringLiteral("/run/media")};
    if (!user.isEmpty()) refused << "/media/" + user << "/run/media/" + user;
    for (const QString& r : refused)
        if (path.compare(QDir::cleanPath(r), Qt::CaseInsensitive) == 0) return true;
    return false;
}

ImportWindow::ImportWindow(zuDb& db, StartImport start, QWidget* parent)
    : QDialog(parent), db_(db), start_(std::move(start)) {
    setObjectName(QStringLiteral("Import"));
    setWindowTitle(TR::TRImport());
    setFixedSize(kWidth, kSourceHeight);
    label(this, TR::TRImportToCategory_col(), {44, 14, 130, 20});
    category_ = new QComboBox(this);
    category_->setGeometry(kCategoryLeft, 15, kCategoryWidth, 20);
    category_->setFont(systemfonts::small());
    // The pop-up is chosen by mouse; it never holds the keys, which are the window's own.
    category_->setFocusPolicy(Qt::NoFocus);
    heading_ = label(this, TR::TRWhereDoYouWantToImportFrom_(), {0, 46, kWidth, 18});
    heading_->setAlignment(Qt::AlignCenter);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    skippedNote_ = label(this, TR::TR_FilesAlreadyImportedAreSkipped_(), {0, 64, kWidth, 20});
    skippedNote_->setAlignment(Qt::AlignCenter);
    skippedNote_->setFont(systemfonts::small());
    folder_ = sourceButton(this, QStringLiteral("Folder"), "iAddCategory", {40, 96, 80, 50});
    folderText_ = label(this, TR::TRSelectAFolderOrDriveToScanForNewFiles_(), {129, 102, 191, 40});
    spotlight_ = sourceButton(this, TR::TRiTunesLibrary(), "iITunesLibrary", {40, 152, 80, 50});
    spotlightText_ = label(this, TR::TRScanTheiTunesLibraryForNewMedia_(), {129, 158, 191, 40});
    mediaFolder_ =
        sourceButton(this, QStringLiteral("Media Folder"), "iITunesFolder", {40, 208, 80, 50});
    mediaFolderText_ =
        label(this, TR::TRScanTheEntireiTunesMediaFolderForNewFiles_(), {129, 214, 191, 40});
    cancel_ = button(this, TR::TRCancel(), {168, 279, 84, 29});
    options_ = button(this, TR::TROptions(), {259, 279, 84, 29});
    ok_ = button(this, TR::TROK(), {259, kSourceHeight + 8, 84, 29});
    optionsWindow_ = new ImportOptionsWindow(this);

    connect(folder_, &ZuButtonMod::ZuButton::MouseUp, this,
            [this] { catchAll("Import.importFile.MouseUp", [&] { chooseFolderSource(); }); });
    connect(spotlight_, &ZuButtonMod::ZuButton::MouseUp, this,
            [this] { catchAll("Import.SpotlightButt.MouseUp", [&] { chooseMusicLibrary(); }); });
    connect(mediaFolder_, &ZuButtonMod::ZuButton::MouseUp, this,
            [this] { catchAll("Import.itunesFolderButt.MouseUp", [&] { chooseMediaFolder(); }); });
    connect(cancel_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("Import.cancel.MouseUp", [&] { hide(); }); });
    connect(options_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("Import.ShowImportOptions.MouseUp", [&] { ShowOptions(); }); });
    connect(ok_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("Import.DragDialogOK.MouseUp", [&] { acceptDrop(); }); });
    connect(category_, &QComboBox::activated, this, [this](int row) {
        catchAll("Import.ImportCategory.Change", [&] { categoryChanged(row); });
    });
    category_->installEventFilter(this);
    chooseFolder_ = [](QWidget* parentWindow, const QString& startFolder) {
        const QString prompt = TR::TRSelectAFolderOrDriveToScanForNewFiles_();
        return folderchooser::chooseFolder(parentWindow, TR::TRImport(), prompt, prompt,
                                           startFolder);
    };
    // In front, File > Close Window hides it, as its closing keys do.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        catchAll("Import.FileCloseWindow", [&] { hide(); });
        return true;
    });
    rebuildCategories();
    category_->setCurrentIndex(kNoCategory);
    hide();
}

// Every press on the pop-up, before its menu opens, lists the library's categories as they
// are now (one added meanwhile in the category window of Select Multiple is there), the genre
// option and today's date; no row chosen stays so, with the category kept in force.
bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == category_ && event->type() == QEvent::MouseButtonPress)
        catchAll("Import.ImportCategory.MouseDown", [&] {
            const bool noRow = category_->currentIndex() < 0;
            rebuildCategories();
            if (noRow) {
                category_->setCurrentIndex(-1);
                lastCategoryRow_ = -1;
            }
        });
    return QDialog::eventFilter(watched, event);
}

void ImportWindow::rebuildCategories() {
    // The choice is kept by its name: categories added or removed meanwhile never shift it
    // onto another one.
    const int row = category_->currentIndex();
    const QString chosen = row > kSeparator ? category_->currentText() : QString();
    category_->clear();
    category_->addItem(TR::TREditCategories_ell());
    category_->addItem(TR::TRSelectMultiple_ell());
    category_->addItem(noCategoryText());
    category_->addItem(TR::TRSameAsParentFolder());
    category_->addItem(todayCategory());
    category_->insertSeparator(kSeparator);
    for (std::int64_t n = 2; n <= db_.catListCount(); ++n) category_->addItem(db_.catList(n));
    int restored = row < 0 || row == kSelectMultiple ? kNoCategory : row;
    if (row > kSeparator) {
        const int found = category_->findText(chosen, Qt::MatchFixedString);
        restored = found >= 0 ? found : kNoCategory;
    }
    category_->setCurrentIndex(restored);
    lastCategoryRow_ = restored;
    fitCategoryRows();
}

// The pop-up is 135 wide, and wider (up to the window's edge) where the desktop's font needs
// more room to show one of its fixed rows whole when chosen.
void ImportWindow::fitCategoryRows() {
    QStyleOptionComboBox option;
    option.initFrom(category_);
    option.frame = true;
    const QRect field = category_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, category_);
    const int chrome = category_->width() - field.width();
    int width = kCategoryWidth;
    for (int row = kEditCategories; row < kSeparator; ++row)
        width =
            std::max(width, category_->fontMetrics().horizontalAdvance(category_->itemText(row)) +
                                chrome + 2);
    category_->resize(std::min(width, kWidth - kCategoryLeft - 8), category_->height());
}

QString ImportWindow::noCategoryText() {
    return autoimport::useGenreTags() ? TR::TRSameasGenreTag() : TR::TRUncategorized();
}

void ImportWindow::categoryChanged(int row) {
    // A name the editor answers that no row holds leaves no row chosen and the category in
    // force as it was.
    const QString former = categoryAt(lastCategoryRow_);
    multipleCategories_.clear();
    if (row == kEditCategories) {
        row = categoriesFromEditor();
    } else if (row == kSelectMultiple) {
        // The ticked names are the import's categories; none ticked is no category.
        const QString chosen =
            Seam<CategoryEditorUi>::get().catdialog(QStringLiteral("Import"), 0, QString());
        if (chosen.isEmpty() || chosen == u"*cancel") {
            row = kNoCategory;
        } else {
            multipleCategories_ = chosen;
        }
    }
    if (row < 0) keptCategory_ = former;
    category_->setCurrentIndex(row);
    lastCategoryRow_ = row;
}

// The plain category editor; its first chosen name becomes the import's category.
int ImportWindow::categoriesFromEditor() {
    const QString chosen = Seam<CategoryEditorUi>::get().catdialog(QString(), 0, QString());
    if (chosen.isEmpty() || chosen == u"*cancel") return kNoCategory;
    rebuildCategories();
    const QString first = chosen.section(u'/', 0, 0);
    for (int r = kSeparator + 1; r < category_->count(); ++r) {
        if (category_->itemText(r).compare(first, Qt::CaseInsensitive) == 0) return r;
    }
    return -1;
}

QString ImportWindow::chosenCategory() const { return categoryAt(category_->currentIndex()); }

QString ImportWindow::categoryAt(int row) const {
    if (row < 0) return keptCategory_;
    if (row == kSameAsFolder) return QString::fromLatin1(autoimport::kSameAsFolder);
    if (row == kSelectMultiple) return multipleCategories_;
    if (row > kSameAsFolder && row != kSeparator) return category_->itemText(row);
    return {};
}

void ImportWindow::sourceLayout() {
    setFixedSize(kWidth, kSourceHeight);
    for (QWidget* w : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(skippedNote_),
                       static_cast<QWidget*>(folder_), static_cast<QWidget*>(folderText_)})
        w->show();
    spotlight_->setVisible(musicLibrary_ != nullptr);
    spotlightText_->setVisible(musicLibrary_ != nullptr);
    mediaFolder_->show();
    mediaFolderText_->show();
    updateSpotlightDateLabelText();
    cancel_->move(168, kSourceHeight - 41);
    options_->move(259, kSourceHeight - 41);
    ok_->move(259, kSourceHeight + 20);
    cancel_->setDefault(true);
    ok_->setDefault(false);
}

void ImportWindow::dropLayout() {
    for (QWidget* w : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(skippedNote_),
                       static_cast<QWidget*>(folder_), static_cast<QWidget*>(folderText_)})
        w->hide();
    // The source rows lie below the visible area.
    for (QWidget* w :
         {static_cast<QWidget*>(spotlight_), static_cast<QWidget*>(spotlightText_),
          static_cast<QWidget*>(mediaFolder_), static_cast<QWidget*>(mediaFolderText_)})
        w->hide();
    setFixedSize(kWidth, kDropHeight);
    cancel_->move(168, kDropHeight - 41);
    options_->move(13, kDropHeight - 41);
    ok_->move(259, kDropHeight - 41);
    cancel_->setDefault(false);
    ok_->setDefault(true);
}

void ImportWindow::dialog() {
    catchAll("Import.dialog", [&] {
        if (dialogSemaphore_) {
            raise();
            activateWindow();
            return;
        }
        dialogSemaphore_ = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{dialogSemaphore_};
        autoimport::ImportChoices& choices = autoimport::Import();
        sourceLayout();
        rebuildCategories();
        choices.ImportCategories = chosenCategory();
        choices.doImportFolder = false;
        exec();
        if (choices.doImportFolder) ImportFolder();
    });
}

bool ImportWindow::showDragnDropOptions(QString& category) {
    return catchAll("Import.showDragnDropOptions", [&] {
        autoimport::ImportChoices& choices = autoimport::Import();
        choices.processDrag = false;
        dropLayout();
        rebuildCategories();
        choices.ImportCategories = chosenCategory();
        exec();
        sourceLayout();
        // The choice as it stands when the window closed.
        choices.ImportCategories = chosenCategory();
        category = choices.ImportCategories;
        // Files that moved are relinked first, so that the drop does not import them again.
        if (choices.processDrag && zuDbMod::hasZuData())
            zuDbMod::zuData().refreshDatabaseQuickScan(false);
        return choices.processDrag;
    });
}

// The first chooser of a run starts in the drives' folder when several drives are there,
// else in the home folder; later ones where the last accepted folder was.
QString ImportWindow::startFolder() {
    if (lastSelectedImportFolder_.isEmpty()) {
        const QString volumes = volumesFolder();
        const bool several =
            !volumes.isEmpty() &&
            QDir(volumes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() >
                2;
        lastSelectedImportFolder_ = several ? volumes : QDir::homePath();
    }
    return lastSelectedImportFolder_;
}

void ImportWindow::ImportFolder() {
    hide();
    const QString folder = chooseFolder_ ? chooseFolder_(parentWidget(), startFolder()) : QString();
    if (folder.isEmpty()) return;
    if (isRefusedImportFolder(folder)) {
        Seam<encodedecode::AlertService>::get().dialog(
            QStringLiteral("Please select a specific folder or volume and try again."));
        return;
    }
    lastSelectedImportFolder_ = folder;
    // Files that moved are relinked first, so that the import does not add them again.
    db_.refreshDatabaseQuickScan(false);
    autoimport::ImportChoices& choices = autoimport::Import();
    autoimport::ImportRequest request;
    request.items = {folder};
    request.category = chosenCategory();
    request.suppressDialogs = choices.suppressDialogs;
    choices.suppressDialogs = false;
    if (start_) start_(std::move(request), {});
}

void ImportWindow::ImportiTunesFolder() {
    catchAll("Import.ImportiTunesFolder", [&] {
        hide();
        // A media folder that is missing is asked for with the options' own chooser.
        const QFileInfo folder = iTunesLibrary::iTunesImportFolder([this] {
            optionsWindow_->setiTunesPathDialog();
            optionsWindow_->hide();
        });
        if (encodedecode::isNone(folder)) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvara"),
                            TR::TRThereWasAnErrorFindingTheiTunesMediaFolderLocation_(),
                            QMessageBox::Ok, parentWidget());
            box.exec();
            return;
        }
        // Files that moved are relinked first, so that the scan does not add them again.
        db_.refreshDatabaseQuickScan(false);
        autoimport::ImportChoices& choices = autoimport::Import();
        autoimport::ImportRequest request;
        request.items = {folder.absoluteFilePath()};
        request.category = choices.ImportCategories;
        request.suppressDialogs = choices.suppressDialogs;
        choices.suppressDialogs = false;
        if (!start_) return;
        // A scan that ran to its end has seen every file there is: its time is the mark. A
        // folder that is gone or lists nothing was never scanned.
        const QString path = folder.absoluteFilePath();
        start_(std::move(request), [path](const autoimport::FolderImportRun::Result& result) {
            const bool scanned =
                !QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            if (scanned && !result.canceled && !result.failed)
                iTunesLibrary::setiTunesLastImportDate(platform::currentDateTime());
        });
    });
}

void ImportWindow::ShowOptions() {
    optionsWindow_->ResetImportDate()->setEnabled(
        iTunesLibrary::iTunesLastImportDate().has_value());
    optionsWindow_->exec();
    updateSpotlightDateLabelText();
    // The genre option may have changed: the no-category row says what it now means.
    category_->setItemText(kNoCategory, noCategoryText());
    fitCategoryRows();
}

void ImportWindow::updateSpotlightDateLabelText() {
    const std::optional<QDateTime> last = iTunesLibrary::iTunesLastImportDate();
    spotlightText_->setText(
        last ? TR::TRScanTheiTunesLibraryForNewMediaSince_X_().replace(
                   QLatin1String("%@"),
                   QLocale::system().toString(last->toLocalTime().date(), QLocale::ShortFormat))
             : TR::TRScanTheiTunesLibraryForNewMedia_());
}

// The import takes the category as the popup shows it now.
void ImportWindow::chooseMusicLibrary() {
    if (!musicLibrary_) return;
    autoimport::Import().ImportCategories = chosenCategory();
    musicLibrary_();
}

// The scan takes the category as the popup shows it now.
void ImportWindow::chooseMediaFolder() {
    autoimport::Import().ImportCategories = chosenCategory();
    ImportiTunesFolder();
}

void ImportWindow::chooseFolderSource() {
    autoimport::Import().doImportFolder = true;
    hide();
}

void ImportWindow::acceptDrop() {
    autoimport::Import().processDrag = true;
    hide();
}

void ImportWindow::keyPressEvent(QKeyEvent* event) {
    const bool consumed = catchAll("Import.KeyDown", [&] {
        const int key = event->key();
        const bool commandPeriod =
            key == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
        if (key == Qt::Key_Escape || commandPeriod) {
            hide();
            return true;
        }
        // File > Close Window: the window is modal, so the menu bar's own key does not reach
        // it.
        if (key == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
            catchAll("Import.FileCloseWindow", [&] { hide(); });
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acceptDrop();
            return true;
        }
        if (key == Qt::Key_O) ShowOptions();
        // The source keys only in the source layout, whose folder row is showing.
        if (key == Qt::Key_F && !folderText_->isHidden()) chooseFolderSource();
        if (key == Qt::Key_I && !folderText_->isHidden()) chooseMusicLibrary();
        if (key == Qt::Key_M && !folderText_->isHidden()) chooseMediaFolder();
        return true;
    });
    if (consumed) {
        event->accept();
    } else {
        QDialog::keyPressEvent(event);
    }
}
