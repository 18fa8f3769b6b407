/*
 * Builds a fixed-size sheet whose controls start from the stored settings and write their changes
 * back through the settings and import state functions. Check boxes and the media folder buttons
 * take effect at the click. The extension list goes two ways: each edit replaces the list in
 * force, while the stored text changes only by a plain OK or by the migration at construction.
 * Closing by key therefore leaves an edited list in force but unstored, and the field keeps its
 * text, since it is loaded just once, in the constructor.
 */
#include "import/ImportOptionsWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "controls/CancelKeys.h"
#include "controls/SmallSystemFont.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "import/ImportState.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/tags/ReadTagsMod.h"
#include "platform/system/HeldKeys.h"
#include "tools/FolderChooser.h"

namespace {

// Shown by fieldText when no usable list is stored; loading it into the field also puts it in
// force.
const QString kDefaultExtensions = QStringLiteral("jpg,gif,png,tif,bmp,m4r");

// The field's text as the list in force: dots and spaces removed, the ends trimmed, split at
// ",". An empty element stays; it never matches, as only a file's non-empty extension is
// looked up.
QStringList normalisedExtensions(const QString& text) {
    // For example " .JPG, .gif " becomes "JPG,gif" and then two entries. Letter case is left alone
    // because isFilteredExtension compares without it. Empty text returns early, as split would
    // give a list holding one empty entry.
    QString t = text;
    t.remove(u'.').remove(u' ');
    t = t.trimmed();
    if (t.isEmpty()) return {};
    return t.split(u',');
}

// Return, Enter, Escape and Ctrl+. close the sheet; "." alone is typed.
bool isClosingKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || cancelkeys::cancels(key);
}

// The media folder as the label shows it: its path without a leading volumes folder.
QString mediaFolderText() {
    // The preference is read anew at each call, so callers store a folder first and then set the
    // label from here. Without a chosen folder the text is the default location's name in angle
    // brackets.
    const QFileInfo folder = iTunesLibrary::iTunesFolderPreference();
    if (encodedecode::isNone(folder)) return u'<' + TR::TRDefaultLocation() + u'>';
    QString path = folder.absoluteFilePath();
    // The 9 is the length of "/Volumes/": "/Volumes/Disk/Music" is shown as "Disk/Music".
    if (const qsizetype at = path.indexOf(QStringLiteral("/Volumes/")); at >= 0) path.remove(at, 9);
    return path;
}

// Returns its argument so that a label can be made, given the font and placed in one expression.
QLabel* small(QLabel* label) {
    label->setFont(systemfonts::small());
    return label;
}

QPushButton* smallButton(const QString& text, QWidget* parent, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setFont(systemfonts::small());
    // A push button in a dialog is an auto-default one unless told otherwise, and would take
    // Return as a click when focused. Without that, Return passes on to the dialog and closes it.
    button->setAutoDefault(false);
    return button;
}

void separator(QWidget* parent, int top) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Starts left of the 300 wide sheet and ends at 320, so that both ends of the line lie outside
    // the visible area.
    line->setGeometry(-20, top, 340, 8);
}

// Option held at the click of OK: how a title made from a file name treats a prefixed track
// number. "Trim Track Numbers" (the default) or "Keep Track Numbers".
void askMissingTitleMode(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kelvara"),
                    QStringLiteral("Select a mode for handling missing Title metadata."),
                    QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setInformativeText(QStringLiteral(
        "Kelvara will use a track’s filename when Title metadata is missing. Prefixed "
        "track numbers are trimmed from titles by default, however you may choose to keep "
        "them."));
    QPushButton* trim =
        box.addButton(QStringLiteral("Trim Track Numbers"), QMessageBox::AcceptRole);
    QPushButton* keep =
        box.addButton(QStringLiteral("Keep Track Numbers"), QMessageBox::RejectRole);
    box.setDefaultButton(trim);
    // Return picks Trim, the default button, but Escape counts as Keep and is stored like a click
    // on it.
    box.setEscapeButton(keep);
    box.exec();
    const bool keepNumbers = box.clickedButton() == keep;
    // The stored value says whether numbers are kept, while ReadTagsMod is told whether they are
    // trimmed, hence the negation: Keep stores "True" and passes false. The second call makes the
    // choice count for the running program too.
    encodedecode::resWrite(keepNumbers ? QStringLiteral("True") : QStringLiteral("False"),
                           SettingsIds::MissingTitleOption, {}, true);
    ReadTagsMod::setTrimTrackNumbersFromFilename(!keepNumbers);
}

QLabel* heading(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    return l;
}

}  // namespace

// The order matters: controls are created first, check boxes get their stored state before their
// signals are connected, so that filling them writes nothing back, and the extension list is
// loaded last, once its field and handler exist.
ImportOptionsWindow::ImportOptionsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportOptions"));
    setWindowTitle(QStringLiteral("Import Options"));
    setFixedSize(300, 419);
    heading(this, TR::TRImportFolderOptions_col(), 20, 11, 265, 20);
    ownTags_ = new QCheckBox(TR::TRUseKelvaraTags(), this);
    ownTags_->setGeometry(36, 38, 236, 20);
    genreTags_ = new QCheckBox(TR::TRUseGenreTagAsCategory(), this);
    genreTags_->setGeometry(36, 63, 236, 20);
    small(new QLabel(TR::TRSkipFilesWitnExtensions_col(), this))->setGeometry(36, 93, 221, 20);
    extensions_ = new myEditArea(this);
    extensions_->setGeometry(36, 114, 228, 48);
    // Tab moves to the next control; typed into the field it would become part of an extension, as
    // only dots and spaces are removed inside the text.
    extensions_->setFont(systemfonts::small());
    extensions_->setTabChangesFocus(true);
    // The field's closing keys close the sheet; Return never goes in as a line break.
    extensions_->installEventFilter(this);
    auto* commas = small(new QLabel(TR::TRSeparateExtensionsWithCommas_(), this));
    commas->setGeometry(0, 164, 300, 20);
    commas->setAlignment(Qt::AlignCenter);
    separator(this, 186);
    // The music library import's rows: music videos and the reset of its import mark.
    heading(this, TR::TRiTunesLibraryImportIncludes_col(), 20, 194, 265, 20);
    musicVideos_ = new QCheckBox(TR::TRMusicVideos(), this);
    musicVideos_->setGeometry(36, 221, 221, 20);
    resetImportDate_ = smallButton(TR::TRResetImportFilterDate(), this, {74, 253, 152, 18});
    separator(this, 282);
    // The music library's media folder, where its exported library XML is looked for first.
    heading(this, TR::TRiTunesMediaFolder_col(), 20, 294, 150, 20);
    mediaFolderSet_ = smallButton(TR::TRSet(), this, {176, 296, 40, 18});
    mediaFolderDefault_ = smallButton(TR::TRDefault(), this, {224, 296, 56, 18});
    mediaFolder_ = small(new QLabel(this));
    mediaFolder_->setGeometry(36, 321, 236, 43);
    mediaFolder_->setTextFormat(Qt::PlainText);
    mediaFolder_->setWordWrap(true);
    mediaFolder_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mediaFolder_->setText(mediaFolderText());
    ok_ = new QPushButton(TR::TROK(), this);
    ok_->setGeometry(200, 376, 80, 20);
    ok_->setDefault(true);
    // Each call puts its second control right after its first, so the chain must be built in this
    // sequence. It does not follow the layout: from Set it goes to OK, then to Default, the music
    // videos and the reset.
    setTabOrder(ownTags_, genreTags_);
    setTabOrder(genreTags_, extensions_);
    setTabOrder(extensions_, mediaFolderSet_);
    setTabOrder(mediaFolderSet_, ok_);
    setTabOrder(ok_, mediaFolderDefault_);
    setTabOrder(mediaFolderDefault_, musicVideos_);
    setTabOrder(musicVideos_, resetImportDate_);
    // Held in a member so that setChooseMediaFolderForTesting can replace it; setiTunesPathDialog
    // is its only caller.
    chooseMediaFolder_ = [](QWidget* parentWindow, const QString& startFolder) {
        const QString prompt = TR::TRChooseYouriTunesMediaFolder_();
        return folderchooser::chooseFolder(parentWindow, TR::TRSelect(), prompt, prompt,
                                           startFolder);
    };

    ownTags_->setChecked(autoimport::useKelvTags());
    genreTags_->setChecked(autoimport::useGenreTags());
    connect(ownTags_, &QCheckBox::toggled, this, [](bool on) {
        catchAll("ImportOptions.UseKelvTagsOption.Action", [&] { autoimport::useKelvTags(on); });
    });
    connect(genreTags_, &QCheckBox::toggled, this, [](bool on) {
        catchAll("ImportOptions.UseGenreTagOption.Action", [&] { autoimport::useGenreTags(on); });
    });
    const QString videos = encodedecode::resRead(SettingsIds::ImportITunesMusicVideos).trimmed();
    // A setting that was never stored reads as empty and counts as on, so music videos are
    // included until the box is cleared.
    musicVideos_->setChecked(videos.isEmpty() || autoimport::optionIsOn(videos));
    connect(musicVideos_, &QCheckBox::toggled, this, [](bool on) {
        catchAll("ImportOptions.iTunesIncludesMusicVideos.Action", [&] {
            encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                                   SettingsIds::ImportITunesMusicVideos, {}, true);
        });
    });
    connect(resetImportDate_, &QPushButton::clicked, this, [this] {
        catchAll("ImportOptions.ResetImportDate.Action", [&] {
            // An empty optional takes the import mark away. The button is then disabled, which
            // shows that the reset was done.
            iTunesLibrary::setiTunesLastImportDate(std::nullopt);
            resetImportDate_->setEnabled(false);
        });
    });
    connect(mediaFolderSet_, &QPushButton::clicked, this, [this] {
        catchAll("ImportOptions.iTunesMediaFolderSet.Action", [&] { setiTunesPathDialog(); });
    });
    connect(mediaFolderDefault_, &QPushButton::clicked, this, [this] {
        catchAll("ImportOptions.iTunesMediaFolderDefault.Action", [&] {
            // An empty QFileInfo withdraws the chosen folder; the label is then filled from the
            // preference again.
            iTunesLibrary::setiTunesFolderPreference(QFileInfo());
            mediaFolder_->setText(mediaFolderText());
        });
    });
    connect(extensions_, &QPlainTextEdit::textChanged, this, [this] {
        catchAll("ImportOptions.filterExtentions.TextChange", [&] { extensionsChanged(); });
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        catchAll("ImportOptions.OKButt.Action", [&] {
            // With the key held, OK only asks its question: the sheet stays open and the extension
            // field is not stored by this click.
            if (platform::HeldKeys::optionKey()) {
                askMissingTitleMode(this);
                return;
            }
            storeExtensions();
            hide();
        });
    });
    loadExtensions();
    hide();
}

void ImportOptionsWindow::setiTunesPathDialog() {
    const QString chosen =
        chooseMediaFolder_
            ? chooseMediaFolder_(this,
                                 QStandardPaths::writableLocation(QStandardPaths::MusicLocation))
            : QString();
    // A cancelled choice, or an empty chooser function, leaves both the preference and the label
    // as they were.
    if (chosen.isEmpty()) return;
    iTunesLibrary::setiTunesFolderPreference(QFileInfo(chosen));
    mediaFolder_->setText(mediaFolderText());
}

// Takes m4v out and adds the picture types that are missing: "jpg, m4v,gif" becomes "jpg,gif" and
// then "jpg,gif,png,tif,bmp". Spaces go first so that the comma patterns match.
QString ImportOptionsWindow::migratedExtensions(QString list) {
    list.remove(u' ');
    list.remove(QStringLiteral(",m4v"), Qt::CaseInsensitive);
    // The pattern before this one needs a comma ahead of the entry; this one catches it at the
    // start of the list, as in "m4v,jpg".
    list.remove(QStringLiteral("m4v,"), Qt::CaseInsensitive);
    for (const char* kind : {"png", "tif", "bmp"})
        if (!list.contains(QLatin1String(kind), Qt::CaseInsensitive))
            list += u',' + QLatin1String(kind);
    // A list that ended in a comma gets a double one when a type is added: "jpg," grows to
    // "jpg,,png,tif,bmp" and is mended to "jpg,png,tif,bmp". One pair is replaced.
    if (const qsizetype at = list.indexOf(QStringLiteral(",,")); at >= 0)
        list.replace(at, 2, QStringLiteral(","));
    return list;
}

QString ImportOptionsWindow::fieldText(const QString& list) {
    if (list.trimmed().compare(u"none", Qt::CaseInsensitive) == 0) return {};
    // The text ",png,tif,bmp" is what migratedExtensions makes of an empty list, so it is treated
    // as an empty one and gives the defaults.
    if (list.isEmpty() || list.compare(u",png,tif,bmp", Qt::CaseInsensitive) == 0)
        return kDefaultExtensions;
    return list;
}

void ImportOptionsWindow::loadExtensions() {
    QString list = encodedecode::resRead(SettingsIds::ImportFilteredExtensions);
    // A missing or unreadable mark converts to 0 and so counts as older than 2.
    const double mark = encodedecode::resRead(SettingsIds::ImportFilteredExtensionsMark).toDouble();
    // A stored "none" is an empty list, whatever the mark: it is never migrated.
    const bool none = list.trimmed().compare(u"none", Qt::CaseInsensitive) == 0;
    if (mark < 2 && !none && !list.trimmed().isEmpty()) {
        list = migratedExtensions(list);
        // The list is written before its mark. Should the mark not get stored, the next start
        // migrates again, which adds no type the list already contains.
        encodedecode::resWrite(list, SettingsIds::ImportFilteredExtensions, {}, true);
        encodedecode::resWrite(QStringLiteral("2"), SettingsIds::ImportFilteredExtensionsMark, {},
                               true);
    }
    extensions_->setPlainText(fieldText(list));
    // Called directly as well, so that the list in force is set at start without relying on the
    // field's change signal.
    extensionsChanged();
}

void ImportOptionsWindow::extensionsChanged() {
    // Runs at each edit, so a half-typed extension is briefly in force as it stands. Nothing is
    // stored here.
    autoimport::setUserFilteredExts(normalisedExtensions(extensions_->toPlainText()));
}

void ImportOptionsWindow::storeExtensions() {
    const QString text = extensions_->toPlainText();
    // A cleared field is stored as "none" because an empty setting would come back as the default
    // list; fieldText turns "none" into an empty field again. Other text is stored as typed, not
    // in its normalised form.
    encodedecode::resWrite(text.isEmpty() ? QStringLiteral("none") : text,
                           SettingsIds::ImportFilteredExtensions, {}, true);
}

void ImportOptionsWindow::keyPressEvent(QKeyEvent* event) {
    catchAll("ImportOptions.KeyDown", [&] {
        // Handled ahead of QDialog, which would answer Return by clicking the default button, OK,
        // and so store the field.
        if (isClosingKey(*event)) {
            hide();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

bool ImportOptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, which is valid only for a key event. Returning true
    // keeps the key from the text field, which would otherwise insert a line break for Return.
    if (watched == extensions_ && event->type() == QEvent::KeyPress &&
        isClosingKey(*static_cast<QKeyEvent*>(event))) {
        catchAll("ImportOptions.filterExtentions.KeyDown", [&] { hide(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// No control has the focus as the sheet comes up.
void ImportOptionsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The sheet is hidden and shown again rather than rebuilt, so focusWidget can still name the
    // control used last time; it would receive the keys at once.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}
