#include "preferences/AdvancedPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_datafolder.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "preferences/AdvancedOptionsHost.h"
#include "preferences/KeepDrivesSwitch.h"
#include "preferences/PreferencePage.h"
#include "preferences/WaveViewerSwitch.h"
#include "preferences/admin/PasswordProtection.h"
#include "tools/HideButtonsDialog.h"

namespace prefs {

AdvancedPage::AdvancedPage(PreferencePage& page) : QObject(&page) {
    makeOptions(page);
    makeHideButtons(page);
    makeMediaKeys(page);
    makeRemoteAndEngine(page);
    makeDataFolder(page);
}

void AdvancedPage::makeOptions(PreferencePage& page) {
    struct Row {
        const char* name;
        QString caption;
        QString tooltip;
        QRect place;
        SettingsIds::Id id;
        Form form;
    };
    const Row rows[] = {
        {"disdialogs",
         TR::TREnableConfirmationDialogs(),
         TR::TREnableConfirmationDialogs_help(),
         {332, 43, 250, 20},
         SettingsIds::DialogsOff,
         Form::OffIsPositive},
        {"breakpause",
         TR::TREnablePauseTurntableEffects(),
         TR::TREnablePauseTurntable_help(),
         {332, 71, 250, 20},
         SettingsIds::PauseAtBreaks,
         Form::OffIsPositive},
        {"maxsysvol",
         TR::TRMaximizeSystemVolume(),
         {},
         {51, 71, 259, 20},
         SettingsIds::MaximiseSystemVolume,
         Form::OnIsOne},
        {"disVU",
         TR::TRShowVUmeters(),
         {},
         {332, 99, 250, 20},
         SettingsIds::LevelMetersOff,
         Form::HiddenIsOneOrNothing},
        {"disWaveViewer",
         TR::TRShowWaveViewer(),
         {},
         {332, 127, 250, 20},
         SettingsIds::WaveViewerOff,
         Form::HiddenIsOne},
        {"fscreen",
         TR::TRSwitchToFullScreenMode(),
         {},
         {51, 43, 259, 20},
         SettingsIds::FullScreen,
         Form::OnIsOne},
        {"autosaveLibrary",
         TR::TRAuto_saveLibraryEvery20thEdit(),
         {},
         {51, 155, 259, 20},
         SettingsIds::AutoSaveLibrary,
         Form::OnIsOne},
        {"keepAllDrivesSpinning",
         TR::TRKeepAllDrivesSpinning(),
         TR::TRKeepAllDrivesSpinningHelp(),
         {51, 99, 259, 20},
         SettingsIds::KeepDrivesSpinning,
         Form::OnIsOne},
        {"PasswordProtect",
         TR::TRPasswordProtectLibrary(),
         {},
         {51, 127, 259, 20},
         SettingsIds::PasswordProtectionOn,
         Form::OnIsOne},
        {"enableTagTips",
         TR::TRShowTrackInfoPop_ups(),
         {},
         {332, 183, 250, 20},
         SettingsIds::TagTips,
         Form::OnIsOne},
        {"ShowAlbumArt",
         TR::TRShowAlbumArtwork(),
         {},
         {332, 155, 250, 20},
         SettingsIds::ShowAlbumArt,
         Form::HiddenIsOne},
    };
    // The headings over the two columns and the data folder: members of the label array.
    makeStext(page, 0, TR::TRAtStartup(), {34, 20, 267, 20});
    makeStext(page, 1, TR::TRInterface(), {315, 20, 267, 20});
    makeStext(page, 2, TR::TRKelvaraDataLocation(), {92, 254, 300, 20});
    for (const Row& row : rows) {
        auto* box = page.make<QCheckBox>(row.name, row.place);
        box->setText(row.caption);
        box->setToolTip(row.tooltip);
        options_.push_back({box, row.id, row.form});
        const Option option = options_.back();
        connect(box, &QCheckBox::toggled, this, [this, option](bool checked) {
            catchAll("zaRorur.AdvancedOption.Action", [&] {
                store(storedFor(checked, option.form), option.id);
                if (option.id != SettingsIds::PasswordProtectionOn)
                    applyOption(option.id, checked);
                else if (!loading_ && !pressing_)
                    passwordprotection::apply(checked);  // set by the program
            });
        });
    }
    // The operator's press on the lock goes through the password window (and, to unlock a
    // locked library, the login) once the box has changed; the change itself only stores.
    QCheckBox* protect = box(QStringLiteral("PasswordProtect"));
    connect(protect, &QCheckBox::pressed, this, [this] { pressing_ = true; });
    connect(protect, &QCheckBox::released, this, [this] { pressing_ = false; });
    connect(protect, &QCheckBox::clicked, this, [protect] {
        catchAll("zaRorur.PasswordProtect.MouseUp",
                 [&] { passwordprotection::PasswordProtect_MouseUp(*protect); });
    });
}

// The options that act at once besides storing their setting.
void AdvancedPage::applyOption(SettingsIds::Id id, bool checked) {
    AdvancedOptionsHost& host = Seam<AdvancedOptionsHost>::get();
    if (id == SettingsIds::DialogsOff) host.setNoDialogs(!checked);
    if (id == SettingsIds::PauseAtBreaks) host.setNoBreakEffect(!checked);
    if (id == SettingsIds::LevelMetersOff) host.setDisplayVU(checked);
    if (id == SettingsIds::WaveViewerOff) host.setDisplayWaveView(checked);
    if (id == SettingsIds::ShowAlbumArt) host.setShowAlbumArt(checked);
    if (id == SettingsIds::KeepDrivesSpinning)
        Seam<KeepDrivesSwitch>::get().keepAllDrivesSpinning(checked);
    if (id == SettingsIds::WaveViewerOff) Seam<WaveViewerSwitch>::get().showWaveViewers(checked);
    if (id == SettingsIds::AutoSaveLibrary && zuDbMod::hasZuData())
        zuDbMod::zuData().autoSaveLibraryCounter = checked ? 1 : 0;
}

void AdvancedPage::loadStoredSettings() {
    // The lock that goes with the stored switch is the main window's from its opening on;
    // the window is made later, at its first use, and must not undo a login since then.
    loading_ = true;
    for (const Option& option : options_)
        option.box->setChecked(checkedFor(stored(option.id), option.form));
    loading_ = false;
    hideButtons_->setChecked(stored(SettingsIds::HideInterfaceButtons) == QStringLiteral("1"));
    mediaKeys_->setChecked(Seam<AdvancedOptionsHost>::get().mediaKeysOn());
    // The alternative engine's box shows only once it is on (or Option reveals it).
    const bool alternativeEngine = stored(SettingsIds::Mp3FixOn) == QStringLiteral("1");
    mp3Patch_->setChecked(alternativeEngine);
    if (alternativeEngine) mp3Patch_->setVisible(true);
}

void AdvancedPage::closeAtQuit() {
    if (mediaKeys_->isChecked()) Seam<AdvancedOptionsHost>::get().setMediaKeys(false);
}

// No receiver of the remote that this box was made for exists on this system: an infrared
// remote's keys reach the program through the kernel's input layer as media keys, which the
// media keys box governs. So the box stays off and disabled, and its stored setting is kept
// as it is for a system that has one.
//
// The alternative engine gives files opened from now on the second local player; players
// already loaded keep theirs. An engine made later reads the stored setting itself.
void AdvancedPage::makeRemoteAndEngine(PreferencePage& page) {
    appleRemote_ = page.make<QCheckBox>("enableAppleRemote", {51, 183, 259, 20});
    appleRemote_->setText(TR::TREnableAppleRemote());
    appleRemote_->setEnabled(false);
    appleRemote_->setToolTip(
        QStringLiteral("This system has no Apple Remote receiver. An infrared remote whose keys "
                       "arrive as media keys works through Enable Media Keys."));
    mp3Patch_ = page.make<QCheckBox>("enableMP3Patch", {34, 353, 168, 20});
    mp3Patch_->setText(QStringLiteral("Alternative AV engine"));
    mp3Patch_->setVisible(false);
    connect(mp3Patch_, &QCheckBox::toggled, this, [](bool on) {
        catchAll("zaRorur.enableMP3Patch.Action", [&] {
            store(onOff(on), SettingsIds::Mp3FixOn);
            if (avengine::exists()) avengine::host().forceAVA = on;
        });
    });
}

// The media keys reach the program through the desktop's media-player interface and the
// window's own key events, which ask for no permission here, so no notice comes first. The
// setting keeps the system version of the last enabling, as the start-up reads it ("0" off).
void AdvancedPage::makeMediaKeys(PreferencePage& page) {
    mediaKeys_ = page.make<QCheckBox>("enableMediaKeys", {51, 211, 259, 20});
    mediaKeys_->setText(TR::TREnableMediaKeys());
    connect(mediaKeys_, &QCheckBox::toggled, this, [](bool on) {
        catchAll("zaRorur.enableMediaKeys.Action", [&] {
            const double version = encodedecode::macOSVersion();
            store(!on           ? QStringLiteral("0")
                  : version > 0 ? QString::number(version)
                                : QStringLiteral("1"),
                  SettingsIds::MediaKeysOn);
            Seam<AdvancedOptionsHost>::get().setMediaKeys(on);
        });
    });
}

void AdvancedPage::makeHideButtons(PreferencePage& page) {
    hideButtons_ = page.make<QCheckBox>("HideInterfaceButtons", {332, 211, 170, 20});
    hideButtons_->setText(TR::TRHide_interface_buttons());
    hideButtonsEdit_ = page.make<QPushButton>("HideInterfaceButtonsEditButt", {504, 213, 50, 18});
    hideButtonsEdit_->setText(TR::TREdit_ell());
    hideButtonsEdit_->setFont(smallSystemFont());
    hideButtonsEdit_->setEnabled(false);
    connect(hideButtons_, &QCheckBox::toggled, this, [this](bool on) {
        catchAll("zaRorur.HideInterfaceButtons.Action", [&] {
            store(onOff(on), SettingsIds::HideInterfaceButtons);
            hideButtonsEdit_->setEnabled(on);
            Seam<AdvancedOptionsHost>::get().setHideInterfaceButtons(on);
            HideButtonsDialog& dialog = HideButtonsDialog::instance();
            dialog.updateButtons();
            dialog.hide();
        });
    });
    connect(hideButtonsEdit_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.HideInterfaceButtonsEditButt.Action",
                 [&] { HideButtonsDialog::instance().showDialog(hideButtonsEdit_->window()); });
    });
}

void AdvancedPage::makeDataFolder(PreferencePage& page) {
    frame_ = page.make<QFrame>("Rectangle1", {92, 278, 316, 48});
    // A rounded frame in the designed greys; the dark appearance takes the palette's.
    const bool dark = frame_->palette().color(QPalette::Window).lightness() < 128;
    frame_->setStyleSheet(
        dark ? QStringLiteral("#Rectangle1 { border: 1px solid palette(mid); border-radius: 4px;"
                              " background: palette(button); }")
             : QStringLiteral("#Rectangle1 { border: 1px solid rgb(208, 208, 208);"
                              " border-radius: 4px; background: rgb(219, 219, 219); }"));
    folderPath_ = page.make<QLabel>("setUserDataFolderPath", {98, 282, 301, 37}, kLT, frame_);
    folderPath_->setWordWrap(true);
    folderPath_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    folderPath_->setFont(smallSystemFont());
    folderPath_->setTextFormat(Qt::PlainText);
    folderChange_ = page.make<QPushButton>("UserDataChange", {423, 275, 85, 20});
    folderChange_->setText(TR::TRChange_ell());
    folderReset_ = page.make<QPushButton>("UserDataReset", {423, 307, 85, 20});
    folderReset_->setText(TR::TRDefault());
    network_ = page.make<QPushButton>("networksetbutt", {223, 353, 150, 20});
    network_->setText(TR::TRNetworkSettings_ell());
    connect(folderChange_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.UserDataChange.Action",
                 [&] { encodedecode::selectUserFolder(folderChange_->window()); });
    });
    connect(folderReset_, &QPushButton::clicked, this,
            [this] { catchAll("zaRorur.UserDataReset.Action", [&] { UserDataReset_Action(); }); });
    connect(network_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.networksetbutt.Action",
                 [&] { Seam<AdvancedOptionsHost>::get().showNetworkSettings(network_->window()); });
    });
}

void AdvancedPage::pageShown() {
    const QString folder = encodedecode::libpath();
    showFolderPath(folder.isEmpty() ? QString() : encodedecode::dataFolderLabel(folder));
}

// The label's text keeps a caption's "&&" for one "&"; the plain label shows the one.
void AdvancedPage::showFolderPath(const QString& text) {
    folderPath_->setText(QString(text).replace(QStringLiteral("&&"), QStringLiteral("&")));
    folderPath_->repaint();
}

void AdvancedPage::UserDataReset_Action() {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (isDefaultDataFolder(encodedecode::libpath(), music)) return;
    // The folder in use stays until the program quits.
    folderPath_->setText(QStringLiteral("~/Music/Kelvara/\n(") + TR::TRtakesEffectAfterRestart() +
                         QStringLiteral(".)"));
    store(QString(), SettingsIds::UserDataFolder);
}

bool isDefaultDataFolder(const QString& folder, const QString& musicFolder) {
    if (folder.isEmpty() || musicFolder.isEmpty()) return false;
    const QFileInfo data(QDir::cleanPath(folder));
    const QString name = data.fileName();
    const bool defaultName = name.compare(QStringLiteral("Kelvara"), Qt::CaseInsensitive) == 0 ||
                             name.compare(QStringLiteral("Kelvara DJ"), Qt::CaseInsensitive) == 0;
    return defaultName && QFileInfo(data.absolutePath()).canonicalFilePath() ==
                              QFileInfo(musicFolder).canonicalFilePath();
}

QCheckBox* AdvancedPage::box(const QString& name) const {
    for (const Option& option : options_)
        if (option.box->objectName() == name) return option.box;
    return nullptr;
}

bool AdvancedPage::checkedFor(const QString& stored, Form form) {
    const int value = numberIn(stored);
    switch (form) {
        case Form::OnIsOne:
            return value == 1;
        case Form::OffIsPositive:
            return value <= 0;
        case Form::HiddenIsOne:
            return value != 1;
        case Form::HiddenIsOneOrNothing:
            return !stored.isEmpty() && value != 1;
    }
    return false;
}

QString AdvancedPage::storedFor(bool checked, Form form) {
    return form == Form::OnIsOne ? onOff(checked) : onOff(!checked);
}

}  // namespace prefs
