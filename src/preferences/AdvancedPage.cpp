#include "preferences/AdvancedPage.h"

#include <QCheckBox>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "preferences/KeepDrivesSwitch.h"
#include "preferences/PreferencePage.h"
#include "preferences/WaveViewerSwitch.h"
#include "preferences/admin/PasswordProtection.h"

namespace prefs {

AdvancedPage::AdvancedPage(PreferencePage& page) : QObject(&page) {
    struct Row {
        const char* name;
        QString caption;
        QRect place;
        SettingsIds::Id id;
        Form form;
    };
    const Row rows[] = {
        {"disdialogs",
         TR::TREnableConfirmationDialogs(),
         {332, 43, 250, 20},
         SettingsIds::DialogsOff,
         Form::OffIsPositive},
        {"breakpause",
         TR::TREnablePauseTurntableEffects(),
         {332, 71, 250, 20},
         SettingsIds::PauseAtBreaks,
         Form::OffIsPositive},
        {"maxsysvol",
         TR::TRMaximizeSystemVolume(),
         {51, 71, 259, 20},
         SettingsIds::MaximiseSystemVolume,
         Form::OnIsOne},
        {"disVU",
         TR::TRShowVUmeters(),
         {332, 99, 250, 20},
         SettingsIds::LevelMetersOff,
         Form::HiddenIsOneOrNothing},
        {"disWaveViewer",
         TR::TRShowWaveViewer(),
         {332, 127, 250, 20},
         SettingsIds::WaveViewerOff,
         Form::HiddenIsOne},
        {"fscreen",
         TR::TRSwitchToFullScreenMode(),
         {51, 43, 259, 20},
         SettingsIds::FullScreen,
         Form::OnIsOne},
        {"autosaveLibrary",
         TR::TRAuto_saveLibraryEvery20thEdit(),
         {51, 155, 259, 20},
         SettingsIds::AutoSaveLibrary,
         Form::OnIsOne},
        {"keepAllDrivesSpinning",
         TR::TRKeepAllDrivesSpinning(),
         {51, 99, 259, 20},
         SettingsIds::KeepDrivesSpinning,
         Form::OnIsOne},
        {"PasswordProtect",
         TR::TRPasswordProtectLibrary(),
         {51, 127, 259, 20},
         SettingsIds::PasswordProtectionOn,
         Form::OnIsOne},
        {"enableTagTips",
         TR::TRShowTrackInfoPop_ups(),
         {332, 183, 250, 20},
         SettingsIds::TagTips,
         Form::OnIsOne},
        {"ShowAlbumArt",
         TR::TRShowAlbumArtwork(),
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
        options_.push_back({box, row.id, row.form});
        const Option option = options_.back();
        connect(box, &QCheckBox::toggled, this, [option](bool checked) {
            catchAll("zaRorur.AdvancedOption.Action", [&] {
                store(storedFor(checked, option.form), option.id);
                applyOption(option.id, checked);
            });
        });
    }
    // The lock follows the operator's presses only: loading the stored value when the window
    // is made leaves the mode as the start-up set it.
    QCheckBox* protect = box(QStringLiteral("PasswordProtect"));
    connect(protect, &QCheckBox::clicked, this, [protect] {
        catchAll("zaRorur.PasswordProtect.MouseUp",
                 [&] { passwordprotection::PasswordProtect_MouseUp(*protect); });
    });
}

// The options that act at once besides storing their setting.
void AdvancedPage::applyOption(SettingsIds::Id id, bool checked) {
    if (id == SettingsIds::KeepDrivesSpinning)
        Seam<KeepDrivesSwitch>::get().keepAllDrivesSpinning(checked);
    if (id == SettingsIds::WaveViewerOff) Seam<WaveViewerSwitch>::get().showWaveViewers(checked);
    if (id == SettingsIds::AutoSaveLibrary && zuDbMod::hasZuData())
        zuDbMod::zuData().autoSaveLibraryCounter = checked ? 1 : 0;
}

void AdvancedPage::loadStoredSettings() {
    for (const Option& option : options_)
        option.box->setChecked(checkedFor(stored(option.id), option.form));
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
