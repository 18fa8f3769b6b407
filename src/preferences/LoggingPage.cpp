/*
 * Builds the logging controls of a preference page, loads their stored values, and writes each
 * change to the settings, the play log's live template paths or the keyring. Construction makes
 * the widgets first and connects handlers last; afterwards the handlers both react to the operator
 * and do the work when code changes a control. The server fields are stored when they lose focus,
 * and once more through storeFields. Passwords take a separate path: they are read from the
 * keyring after the page is first shown, and a set of remembered texts decides whether the field
 * needs storing again.
 */
#include "preferences/LoggingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_quitreport.h"
#include "core/encodedecode_state.h"
#include "logging/playlog/PlayLog.h"
#include "logging/server/ServerLoggingSource.h"
#include "logging/server/ServerMetadataSender.h"
#include "logging/server/ServerPasswords.h"
#include "platform/Seam.h"
#include "platform/secrets/KeyringThread.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesDialogs.h"

namespace prefs {

namespace {

// These two are positions in kServerModes and in the mode menu, which is filled from
// serverlog::kModes. Reordering either list means changing them too, as they decide which controls
// SendToURLMode_Change shows.
constexpr int kHttpMode = 2;
constexpr int kFtpMode = 3;

const QString kUrlTip = QStringLiteral(
    "You can enter up to two servers to update, with the URLs separated by a comma.");
const QString kTcpHelp = QStringLiteral(
    "Optional parameters for TCP/Telnet URLs include:\n\\alphanum = Use alphanumeric text "
    "only\n\\ascii = Use ASCII text only\n\\json = Use quoted JSON escaped text\n\\cr = Carrage "
    "Return\n\\lf = Linefeed\n\\r = CR+LF");

// One entry per position of the mode menu: entry 3, for example, supplies the text and tip when
// the menu stands at index 3. The entries must therefore keep the order of serverlog::kModes, and
// the array's size must grow with them.
struct ServerMode {
    const char* example;
    const char* tip;  // null: the two-server help; empty: none
};

// Icecast reads an MP3 mount's update as Latin-1 unless the request names its character set.
constexpr std::array<ServerMode, 9> kServerModes{{
    {"ADDRESS:PORT/admin.cgi?mode=updinfo&pass=%Password%&song=%NowPlaying%", nullptr},
    {"ADDRESS:PORT/admin/metadata?mount=/MOUNTPOINT&mode=updinfo&charset=UTF-8&song=%NowPlaying%",
     nullptr},
    {"https://ADDRESS:PORT/SCRIPT?song=%NowPlaying%", nullptr},
    {"ftp://ADDRESS/DIRECTORY/", ""},
    {"air.radiotime.com/Playing.ashx?partnerId=%Username%&partnerKey=%Password%&title=%Title%"
     "&artist=%Artist%&album=%Album%&id=YOUR-STATION-ID",
     "Enter your Partner ID in the Name field, your Partner Key in the Password field, and "
     "replace 'YOUR-STATION-ID' with your Station ID."},
    {"tcp://ADDRESS/%NowPlaying%\\r", "tcp"},
    {"tcp://ADDRESS:5401/Artistname=%Artist%\\rSongtitle=%Title%\\rDuration=%LengthSeconds%\\r",
     "tcp"},
    {"tcp://ADDRESS:10001/DPS=Now Playing %NowPlaying% on WXYZ\\cr", "tcp"},
    {"Replace this text with your Zoom meeting's Closed Caption API Token. By default Kelvara "
     "will send 'Artist-Title' info. If you wish to customize the format, append '&Content=' "
     "to the end of the token, and then click Insert Variable.",
     "Replace the text with the super long API Token you copied from Zoom's Closed Captioning "
     "settings."},
}};

QString modeTip(int mode) {
    // A null tip and a mode outside the table both end in the translated two-server text, so an
    // index of -1 from an empty menu is harmless here. The range test must come first, since it
    // guards the table access after it.
    if (mode < 0 || mode >= int(kServerModes.size()) || !kServerModes[mode].tip)
        return TR::TRYouCanEnterUpToTwoSerers_withURLsSeperatedByAComma_();
    // The word "tcp" is a marker, not a tip: the three TCP entries use it to share kTcpHelp.
    // Another text is shown as it stands, and the empty one of the FTP entry removes the tool tip.
    const QString tip = QString::fromUtf8(kServerModes[mode].tip);
    return tip == QLatin1String("tcp") ? kTcpHelp : tip;
}

// The insert menu's labels with the placeholder each one puts in.
QList<std::pair<QString, QString>> insertVariables() {
    // The labels serve twice: SendToUrlInsertVar_MouseDown offers them in the menu, and
    // insertVariable looks the chosen one up here again to find its placeholder. A label changed
    // on its way through the menu would find nothing.
    return {
        {TR::TRArtist() + u'-' + TR::TRTitle(), QStringLiteral("NowPlaying")},
        {TR::TRTitle(), QStringLiteral("Title")},
        {TR::TRArtist(), QStringLiteral("Artist")},
        {TR::TRAlbum(), QStringLiteral("Album")},
        {TR::TRYear(), QStringLiteral("Year")},
        {TR::TRLength(), QStringLiteral("Length")},
        {TR::TRLength() + u' ' + TR::TRseconds(), QStringLiteral("LengthSeconds")},
        {TR::TRCategory(), QStringLiteral("Category")},
        {TR::TRBPM(), QStringLiteral("BPM")},
        {TR::TRPlayCount(), QStringLiteral("PlayCount")},
        {TR::TRComposer(), QStringLiteral("Composer")},
        {TR::TRLyricist(), QStringLiteral("Lyricist")},
        {TR::TRPublisher(), QStringLiteral("Publisher")},
        {TR::TRRecordID(), QStringLiteral("RecordID")},
        {TR::TRNotes(), QStringLiteral("Notes")},
        {TR::TRFilename(), QStringLiteral("Filename")},
        {TR::TRPath(), QStringLiteral("Path")},
        {TR::TRUsername(), QStringLiteral("Username")},
        {TR::TRPassword(), QStringLiteral("Password")},
        {TR::TRCoverArt(), QStringLiteral("CoverArt")},
        {TR::TRTimestamp(), QStringLiteral("Timestamp")},
    };
}

// An account field stays on one line: line breaks and tabs are removed, not replaced.
void keepOnOneLine(QLineEdit* field) {
    QString text = field->text();
    // setText below raises textChanged again, which calls this function a second time; the cleaned
    // text then leaves here, so the nesting ends. The early return also spares ordinary typing a
    // setText, which would move the cursor to the end. Example: a pasted "ab", tab, "c" becomes
    // "abc".
    if (!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(u'\t')) return;
    text.remove(u'\r').remove(u'\n').remove(u'\t');
    field->setText(text);
}

// Gives the label back so that making it, setting it up and keeping its pointer fit in one
// statement; templateBox does the same for check boxes.
QLabel* rightLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QCheckBox* templateBox(QCheckBox* box, const QString& caption, const QString& tip) {
    box->setText(caption);
    box->setToolTip(tip);
    return box;
}

}  // namespace

// An index outside the table gives an empty string, which SendToURLMode_Change then puts into the
// address field as it is.
QString serverModeExample(int mode) {
    if (mode < 0 || mode >= int(kServerModes.size())) return {};
    return QString::fromUtf8(kServerModes[mode].example);
}

LoggingPage::LoggingPage(PreferencePage& page, PreferencesDialogs& dialogs)
    : QObject(&page), dialogs_(dialogs) {
    // The handlers are connected only after both groups of controls exist. Filling a menu moves
    // its index from -1 to 0 and raises currentIndexChanged; with the handlers already in place,
    // that would overwrite the stored mode and method before they were read.
    makeLogControls(page);
    makeServerControls(page);
    connectHandlers();
}

void LoggingPage::makeLogControls(PreferencePage& page) {
    nowPlaying_ = templateBox(page.make<QCheckBox>("LoggingCustomhtml", {69, 293, 203, 20}),
                              TR::TRNowPlayingFile(), TR::TRNowPlayingFile_help());
    recentlyPlayed_ =
        templateBox(page.make<QCheckBox>("loggingCustomRecentlyPlayed", {69, 317, 203, 20}),
                    TR::TRRecentlyPlayedFile(), TR::TRRecentlyPlayedFile_help());
    comingUp_ = templateBox(page.make<QCheckBox>("loggingCustomComingUp", {69, 341, 203, 20}),
                            TR::TRComingUpFile(), TR::TRComingUpFile_help());
    page.make<QLabel>("StaticText1", {52, 263, 220, 20})->setText(TR::TRUseCustomTemplateFor_col());
    exclude_ = page.make<myEditArea>("loggingExcludeCategories", {313, 288, 229, 78});
    // The operator cannot type here. The text changes only through the Set button's category
    // chooser or by being loaded from the settings.
    exclude_->setReadOnly(true);
    exclude_->setFont(smallSystemFont());
    excludeSet_ = page.make<QPushButton>("logExcludeCategoriesSet", {492, 265, 50, 18});
    excludeSet_->setText(TR::TRSet_ell());
    excludeSet_->setFont(smallSystemFont());
    page.make<QLabel>("loggingExcludeTracksText", {313, 263, 167, 20})
        ->setText(TR::TRIgnoreCategories_col());
}

void LoggingPage::makeServerControls(PreferencePage& page) {
    passwordLabel_ = rightLabel(
        page.make<QLabel>("LoggingShoutcastPasswordLable", {306, 200, 71, 20}), TR::TRPassword());
    update_ = page.make<QCheckBox>("LoggingShoutcastUpdate", {52, 20, 186, 20});
    update_->setText(TR::TRSendNowPlayingInfoToURL_col());
    url_ = page.make<myEditArea>("LoggingShoutcastURL", {143, 55, 399, 131});
    url_->setToolTip(kUrlTip);
    url_->setPlainText(
        QStringLiteral("127.0.0.1:8000/admin.cgi?mode=updinfo&pass=%password%&song=%nowplaying%"));
    // Tab moves to the next control instead of entering a tab into the address. Leaving the field
    // this way also raises the FocusOut that stores it.
    url_->setTabChangesFocus(true);
    url_->installEventFilter(this);
    password_ = page.make<myEditField>("LoggingShoutcastPassword", {384, 198, 158, 22});
    password_->setEchoMode(QLineEdit::Password);
    urlLabel_ = rightLabel(page.make<QLabel>("LoggingShoutcastURLlable", {36, 54, 100, 20}),
                           TR::TRServerURL());
    urlLabel_->setToolTip(kUrlTip);
    nameLabel_ = rightLabel(page.make<QLabel>("LoggingShoutcastNameLabel", {36, 200, 100, 20}),
                            TR::TRName());
    user_ = page.make<myEditField>("LoggingShoutcastUsername", {143, 198, 158, 22});
    mode_ = page.make<QComboBox>("SendToURLMode", {242, 23, 106, 17});
    // The menu's index is what gets stored as the mode, so the order of kModes is also the meaning
    // of the numbers in the settings.
    for (const char* mode : serverlog::kModes) mode_->addItem(QString::fromLatin1(mode));
    mode_->setFont(smallSystemFont());
    insertVar_ = page.make<QPushButton>("SendToUrlInsertVar", {436, 22, 106, 18});
    insertVar_->setText(TR::TRInsertVariable());
    insertVar_->setFont(smallSystemFont());
    insertVar_->setVisible(false);
    method_ = page.make<QComboBox>("SendToUrlHTTPGetPost", {355, 23, 66, 17});
    method_->addItems({QStringLiteral("Get"), QStringLiteral("Post")});
    method_->setFont(smallSystemFont());
    method_->setVisible(false);
    method_->setToolTip(QStringLiteral(
        "This is the specific HTTP method used to send the track data. Get is most typical, but "
        "Post supports sending cover artwork as raw hexed JPEG data."));
    // The method is loaded when the menu is made (older versions stored its name).
    const QString method = stored(SettingsIds::SendToUrlMethod);
    // Both forms of the stored value are accepted: "1", "POST" and "post" select index 1, while
    // "0", "GET" and an empty value select index 0. From then on SendToUrlHTTPGetPost_Change
    // writes the number.
    method_->setCurrentIndex(method == QLatin1String("1") ||
                                     method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0
                                 ? 1
                                 : 0);
    // The controls start disabled to match the unchecked switch. When the stored switch is off,
    // setChecked(false) changes nothing and raises no signal, so no handler would disable them
    // later.
    for (QWidget* control :
         std::initializer_list<QWidget*>{password_, url_, user_, mode_, method_, insertVar_})
        control->setEnabled(false);
}

void LoggingPage::connectHandlers() {
    connect(update_, &QCheckBox::toggled, this, [this] {
        catchAll("zaRorur.LoggingShoutcastUpdate.Action", [&] { LoggingShoutcastUpdate_Action(); });
    });
    connect(mode_, &QComboBox::currentIndexChanged, this,
            [this] { catchAll("zaRorur.SendToURLMode.Change", [&] { SendToURLMode_Change(); }); });
    connect(method_, &QComboBox::currentIndexChanged, this, [this] {
        catchAll("zaRorur.SendToUrlHTTPGetPost.Change", [&] { SendToUrlHTTPGetPost_Change(); });
    });
    // The menu opens on the press, not on the release as a clicked connection would do.
    connect(insertVar_, &QPushButton::pressed, this, [this] {
        catchAll("zaRorur.SendToUrlInsertVar.MouseDown", [&] { SendToUrlInsertVar_MouseDown(); });
    });
    connect(user_, &QLineEdit::textChanged, this, [this] {
        catchAll("zaRorur.LoggingShoutcastUsername.TextChange", [&] { keepOnOneLine(user_); });
    });
    connect(password_, &QLineEdit::textChanged, this, [this] {
        catchAll("zaRorur.LoggingShoutcastPassword.TextChange", [&] { keepOnOneLine(password_); });
    });
    // editingFinished comes on Enter as well as on losing the focus, so a field may be stored
    // while the operator is still in it. Storing must therefore bear being repeated, which for the
    // password is the task of passwordToStore.
    connect(user_, &QLineEdit::editingFinished, this, [this] {
        catchAll("zaRorur.LoggingShoutcastUsername.LostFocus", [&] { storeUser(); });
    });
    connect(password_, &QLineEdit::editingFinished, this, [this] {
        catchAll("zaRorur.LoggingShoutcastPassword.LostFocus", [&] { storePassword(); });
    });
    connect(nowPlaying_, &QCheckBox::toggled, this, [this] {
        catchAll("zaRorur.LoggingCustomhtml.Action", [&] { LoggingCustomhtml_Action(); });
    });
    connect(recentlyPlayed_, &QCheckBox::toggled, this, [this] {
        catchAll("zaRorur.loggingCustomRecentlyPlayed.Action", [&] {
            customTemplate_Action(recentlyPlayed_,
                                  PlayLog::instance().outputs().templateRecentlyPlayed,
                                  SettingsIds::RecentlyPlayedTemplate);
        });
    });
    connect(comingUp_, &QCheckBox::toggled, this, [this] {
        catchAll("zaRorur.loggingCustomComingUp.Action", [&] {
            customTemplate_Action(comingUp_, PlayLog::instance().comingUp().templateComingUp,
                                  SettingsIds::ComingUpTemplate);
        });
    });
    connect(excludeSet_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.logExcludeCategoriesSet.Action",
                 [&] { logExcludeCategoriesSet_Action(); });
    });
}

bool LoggingPage::eventFilter(QObject* watched, QEvent* event) {
    // The address is a multi-line field without an editingFinished connection, so its FocusOut
    // event stores it instead. The event is only observed: the base class returns false below, and
    // the field goes on to handle its own loss of focus.
    if (watched == url_ && event->type() == QEvent::FocusOut)
        catchAll("zaRorur.LoggingShoutcastURL.LostFocus", [&] { storeUrl(); });
    return QObject::eventFilter(watched, event);
}

void LoggingPage::loadStoredSettings() {
    // The template boxes show what the play log holds, without asking anything.
    const auto show = [](QCheckBox* box, bool on) {
        // With signals blocked, setChecked does not run the box's handler, which would otherwise
        // write the settings that are just being loaded.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    show(nowPlaying_, !PlayLog::instance().outputs().templateNowPlaying.isEmpty());
    show(recentlyPlayed_, !PlayLog::instance().outputs().templateRecentlyPlayed.isEmpty());
    show(comingUp_, !PlayLog::instance().comingUp().templateComingUp.isEmpty());

    // A stored "1" turns the box on and so runs LoggingShoutcastUpdate_Action, which enables the
    // server controls.
    update_->setChecked(stored(SettingsIds::ServerMetadataOn) == QLatin1String("1"));
    // The mode goes first: applying it puts its example into the address, which the stored
    // address then replaces.
    const int mode = numberIn(stored(SettingsIds::SendToUrlMode));
    // setCurrentIndex raises no signal when the index stays the same. A stored mode equal to the
    // present index, such as 0 right after construction, needs the direct call for its tool tip
    // and its buttons to be set up; a different one gets there through the signal.
    if (mode == mode_->currentIndex())
        SendToURLMode_Change();
    else
        mode_->setCurrentIndex(mode >= 0 && mode < mode_->count() ? mode : 0);
    const QString url = stored(SettingsIds::ServerRequestTemplate);
    url_->setPlainText(url.isEmpty() ? serverModeExample(0) : url);
    if (const QString user = stored(SettingsIds::ServerUserName); !user.isEmpty())
        user_->setText(user);
    if (const QString excluded = stored(SettingsIds::LoggingExcludedCategories);
        !excluded.isEmpty())
        exclude_->setPlainText(excluded);
}

void LoggingPage::pageShown() {
    // The ignore list as the library last stored it (renaming or removing a category
    // rewrites the stored list).
    const QString excluded = stored(SettingsIds::LoggingExcludedCategories);
    // The text is replaced only when it differs, so showing the page again does not reset the
    // scroll position of an unchanged list.
    if (excluded != exclude_->toPlainText()) exclude_->setPlainText(excluded);
    // The keyring is asked once in the life of the page. The flag is set before the request goes
    // out, so showing the page again while the answer is pending starts no second read.
    if (passwordsAsked_) return;
    passwordsAsked_ = true;
    // Read in the background (older versions' passwords in the settings move into the
    // keyring then); the field takes them when the keyring answers, unless the operator has
    // typed in it meanwhile.
    serverlog::readServerPasswordsLater(this, [this](const QString& passwords) {
        catchAll("zaRorur.LoggingShoutcastPassword.Read", [&] {
            // What the keyring holds becomes the text to compare with before passwordsRead_ is
            // set. From then on passwordToStore can tell an unchanged field from one the operator
            // has edited.
            keptPasswords_ = passwords;
            if (!password_->isModified()) password_->setText(passwords);
            passwordsRead_ = true;
            // What the operator typed and left meanwhile is stored now.
            if (password_->isModified() && !password_->hasFocus()) storePassword();
        });
    });
}

// Stores what a field still holds when no loss of focus has come to do it, for instance while the
// cursor is still in the address.
void LoggingPage::storeFields() {
    storeUrl();
    storeUser();
    storePasswordAtQuit();
}

serverlog::ServerLoggingSettings LoggingPage::settings() {
    serverlog::ServerLoggingSettings s;
    s.on = update_->isChecked();
    s.templateText = url_->toPlainText();
    s.users = user_->text();
    // currentIndex is -1 for a menu without a selection; the clamp turns that into 0 and keeps the
    // index within kModes, which the next line reads without a further check.
    s.modeIndex = std::clamp(mode_->currentIndex(), 0, int(std::size(serverlog::kModes)) - 1);
    s.modeText = QString::fromLatin1(serverlog::kModes[s.modeIndex]);
    s.method = method_->currentText();
    s.preferencesVisible = update_->window()->isVisible();
    return s;
}

std::optional<QString> LoggingPage::passwords() {
    // Before the keyring has answered, the field may be empty or half typed and must not pass for
    // the passwords in use, so the logging module's own knowledge is given instead.
    if (passwordsRead_) return password_->text();
    return serverlog::knownServerPasswords();
}

// Goes through the check box so that its handler does the rest: controls disabled, setting stored,
// sender told. If the box is already off, nothing happens.
void LoggingPage::switchOff() { update_->setChecked(false); }

void LoggingPage::LoggingShoutcastUpdate_Action() {
    const bool on = update_->isChecked();
    for (QLabel* label : {passwordLabel_, nameLabel_, urlLabel_}) setLabelActive(label, on);
    for (QWidget* control :
         std::initializer_list<QWidget*>{password_, url_, user_, mode_, method_, insertVar_})
        control->setEnabled(on);
    store(onOff(on), SettingsIds::ServerMetadataOn);
    ServerMetadataSender::instance().serverLoggingSwitched(on);
}

void LoggingPage::SendToURLMode_Change() {
    const int mode = mode_->currentIndex();
    // The Get/Post menu belongs to the HTTP mode alone. With index 3 chosen, both it and the
    // insert button are hidden, the FTP example fills the address and "3" is stored.
    method_->setVisible(mode == kHttpMode);
    insertVar_->setVisible(mode != kFtpMode);
    insertVar_->setEnabled(update_->isChecked());
    // This replaces whatever address stood in the field, so a caller that wants to keep one must
    // set it after the mode, as loadStoredSettings does. The example itself is not stored here;
    // that waits for storeUrl.
    url_->setPlainText(serverModeExample(mode));
    url_->setToolTip(modeTip(mode));
    store(QString::number(std::max(mode, 0)), SettingsIds::SendToUrlMode);
}

void LoggingPage::SendToUrlHTTPGetPost_Change() {
    store(QString::number(std::max(method_->currentIndex(), 0)), SettingsIds::SendToUrlMethod);
}

void LoggingPage::SendToUrlInsertVar_MouseDown() {
    QStringList labels;
    for (const auto& [label, name] : insertVariables()) labels << label;
    const QString chosen = dialogs_.popupMenu(insertVar_, labels);
    if (!chosen.isEmpty()) insertVariable(chosen);
}

void LoggingPage::insertVariable(const QString& label) {
    QString placeholder;
    // Should two labels read the same, the later one wins.
    for (const auto& [text, name] : insertVariables())
        if (text.compare(label, Qt::CaseInsensitive) == 0) placeholder = name;
    // An empty placeholder means that no label matched; without this return a bare "%%" would go
    // into the address.
    if (placeholder.isEmpty()) return;
    // The text goes in at the cursor and replaces a selection if there is one. With the cursor at
    // the end of "song=", the label for Title gives "song=%Title%".
    url_->textCursor().insertText(u'%' + placeholder + u'%');
}

void LoggingPage::storeUrl() { store(url_->toPlainText(), SettingsIds::ServerRequestTemplate); }

void LoggingPage::storeUser() { store(user_->text(), SettingsIds::ServerUserName); }

// Says whether the field holds something new for the keyring. With "abc" kept, "abcd" is worth
// storing; once "abcd" has been refused it is not, until the field changes again. Both the
// background path and the one at the quit ask here, so a refused text is not tried again at the
// quit either.
bool LoggingPage::passwordToStore() const {
    // Until the keyring has been read the field holds nothing of the operator's.
    if (!passwordsRead_ || password_->text() == keptPasswords_) return false;
    // A text the keyring refused was told once; leaving the field again says nothing new.
    return !(refusedPasswords_ && password_->text() == *refusedPasswords_);
}

// The keyring takes the field in the background; the field is not stored twice meanwhile.
void LoggingPage::storePassword() {
    if (!passwordToStore()) return;
    const QString typed = password_->text();
    // The typed text counts as kept from the moment it is handed over, which is what makes a
    // second call find no difference. The earlier text travels with the callback so that a refusal
    // can restore it.
    const QString before = std::exchange(keptPasswords_, typed);
    serverlog::storeServerPasswordsLater(
        typed, this, [this, typed, before](bool stored, const QString& error) {
            catchAll("zaRorur.LoggingShoutcastPassword.Stored",
                     [&] { passwordStored(typed, before, stored, error); });
        });
}

// At the quit the program ends once the fields are stored: the keyring's thread is let finish
// what it was given, and the field, if it still differs, is stored while the quit waits.
void LoggingPage::storePasswordAtQuit() {
    platform::keyringthread::settle(kKeyringAtQuitMs);
    if (!passwordToStore()) return;
    const QString typed = password_->text();
    QString error;
    const bool stored = serverlog::setServerPasswords(typed, &error);
    // The exchange marks the text as kept and passes the earlier one on as "before", so a refusal
    // is undone in the same way as in storePassword.
    passwordStored(typed, std::exchange(keptPasswords_, typed), stored, error);
}

void LoggingPage::passwordStored(const QString& typed, const QString& before, bool stored,
                                 const QString& error) {
    if (!stored) {
        // The earlier text returns only if nothing newer was handed over meanwhile. Say "old" was
        // kept and "new" is refused: "old" comes back. If "newer" has been handed over since,
        // keptPasswords_ already says "newer" and stays, and the answer to that one decides.
        if (keptPasswords_ == typed) keptPasswords_ = before;
        refusedPasswords_ = typed;
        tellPasswordNotKept(error);
        return;
    }
    refusedPasswords_.reset();
    // No password stays in the settings, scrambled or plain.
    store(QString(), SettingsIds::ServerPassword);
    store(QString(), SettingsIds::LegacyServerPassword);
}

// Nothing is written in the clear in the keyring's place. While the program runs the operator
// is told at once; once the quit is under way nobody need be there to answer.
void LoggingPage::tellPasswordNotKept(const QString& error) {
    const QString message =
        QStringLiteral(
            "The server logging password you typed will not be kept: the keyring "
            "could not take it (") +
        error + QStringLiteral(").");
    if (encodedecode::quitnow()) {
        encodedecode::reportFailureAtQuit(message);
        return;
    }
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(message);
    Seam<encodedecode::AlertService>::get().dialog(message);
}

void LoggingPage::LoggingCustomhtml_Action() {
    // A reference into the play log, so assigning or clearing it changes the path the log itself
    // holds, not a copy on this page.
    QString& current = PlayLog::instance().outputs().templateNowPlaying;
    if (!nowPlaying_->isChecked()) {
        current.clear();
        store(QString(), SettingsIds::NowPlayingCopyPlace);
        store(QString(), SettingsIds::NowPlayingTemplate);
        return;
    }
    // The file is asked for only when the log holds no template yet; with one in place, the path
    // is merely stored again.
    if (current.isEmpty()) {
        sheetVisible_ = true;
        const QString file =
            dialogs_.openFile(nowPlaying_->window(), TR::TRSelectCustomTemplate(), {});
        sheetVisible_ = false;
        if (file.isEmpty()) {
            // Unchecking the box runs this handler again through toggled, and that inner call
            // clears the template and both settings. The outer call must then return, or it would
            // go on with an empty path.
            nowPlaying_->setChecked(false);
            return;
        }
        current = QFileInfo(file).absoluteFilePath();
        chooseNowPlayingCopyPlace(current);
    }
    // The play log keeps the absolute path, while the settings receive it in the form ClassicPath
    // gives.
    store(encodedecode::ClassicPath(QFileInfo(current)), SettingsIds::NowPlayingTemplate);
}

// The copy takes its extension from the template: the piece after the first dot of the file name
// is used, so "page.html" gives "NowPlaying.html".
QString nowPlayingCopyName(const QString& templateFile) {
    return QStringLiteral("NowPlaying.") + QFileInfo(templateFile).fileName().section(u'.', 1, 1);
}

// The page is written into the Logs folder as always; a place chosen here receives a copy.
// Each new template forgets the earlier place, and choosing the Logs folder's own file
// stores none.
void LoggingPage::chooseNowPlayingCopyPlace(const QString& templateFile) {
    const QString answer = dialogs_.ask(
        nowPlaying_->window(),
        QStringLiteral(
            "Do you want to set an optional custom output location for the Now Playing file?"),
        QStringLiteral("The default location is within Kelvara\u2019s Logs folder."),
        QStringLiteral("Use Default"), QStringLiteral("Set Custom Location"));
    // Cleared before the answer is looked at, so that Use Default, and later a cancelled save
    // dialog, both leave no copy place behind.
    store(QString(), SettingsIds::NowPlayingCopyPlace);
    // The answer is compared with the button's own caption, so the text here and the one passed to
    // ask above must stay the same.
    if (answer != QLatin1String("Set Custom Location")) return;
    const QString logs = encodedecode::logsFolder();
    const QString name = nowPlayingCopyName(templateFile);
    sheetVisible_ = true;
    const QString chosen = dialogs_.saveFile(
        nowPlaying_->window(),
        {QStringLiteral("Select Optional NowPlaying Output Location"), logs, name,
         QStringLiteral("Use Cutsom Location"), QStringLiteral("Use Default Only")});
    sheetVisible_ = false;
    if (chosen.isEmpty()) return;
    const QString place = QFileInfo(chosen).absoluteFilePath();
    const QString usual = QFileInfo(QDir(logs).filePath(name)).absoluteFilePath();
    // Both paths are made absolute first, so that two spellings of the same file compare equal,
    // and differences in letter case are ignored. Choosing the suggested name in the suggested
    // folder therefore stores nothing.
    if (place.compare(usual, Qt::CaseInsensitive) != 0)
        store(place, SettingsIds::NowPlayingCopyPlace);
}

// Shared by the recently played and coming up boxes. templatePath refers to the play log's own
// string, so the change reaches the log at once, and id names the setting that belongs to it.
void LoggingPage::customTemplate_Action(QCheckBox* box, QString& templatePath, SettingsIds::Id id) {
    if (!box->isChecked()) {
        templatePath.clear();
        store(QString(), id);
        return;
    }
    if (templatePath.isEmpty()) {
        sheetVisible_ = true;
        const QString file = dialogs_.openFile(box->window(), TR::TRSelectCustomTemplate(), {});
        sheetVisible_ = false;
        if (file.isEmpty()) {
            // As with the now playing box, this runs the handler again for the unchecked state,
            // which clears the path and the setting before the return.
            box->setChecked(false);
            return;
        }
        templatePath = QFileInfo(file).absoluteFilePath();
    }
    store(encodedecode::ClassicPath(QFileInfo(templatePath)), id);
}

void LoggingPage::logExcludeCategoriesSet_Action() {
    // A refused administration login is a cancel: the list stays as it is.
    if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
    const QString chosen = dialogs_.chooseCategories(exclude_->window(), QStringLiteral("Logging"),
                                                     exclude_->toPlainText());
    // Only this marker means cancel. An empty answer is a valid choice: it empties the list and is
    // stored, so the two must not be treated alike.
    if (chosen == QLatin1String("*cancel")) return;
    exclude_->setPlainText(chosen);
    exclude_->verticalScrollBar()->setValue(0);
    store(chosen, SettingsIds::LoggingExcludedCategories);
}

}  // namespace prefs
