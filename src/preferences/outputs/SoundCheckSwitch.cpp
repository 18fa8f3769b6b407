/*
 * Links one check box to its stored setting: a toggle runs changed(), which stores the value and
 * has the host level the decks, while restore() sends the stored value through that same toggle.
 */
#include "preferences/outputs/SoundCheckSwitch.h"

#include <QCheckBox>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"

SoundCheckSwitch::SoundCheckSwitch(SoundCheckHost& host, QWidget& page)
    : QObject(&page), host_(host) {
    UseSoundCheck_ = new QCheckBox(TR::TRUseSoundCheck(), &page);
    UseSoundCheck_->setObjectName(QStringLiteral("UseSoundCheck"));
    UseSoundCheck_->setToolTip(TR::TRUseSoundCheck_help());
    connect(UseSoundCheck_, &QCheckBox::toggled, this,
            [this](bool value) { catchAll("App.UnhandledException", [&] { changed(value); }); });
}

bool SoundCheckSwitch::on() {
    return encodedecode::resRead(SettingsIds::SoundCheckOn) == QLatin1String("1");
}

// A new box is unticked, so a stored "1" fires toggled and runs changed() in full; a value the box
// already shows does nothing.
void SoundCheckSwitch::restore() { UseSoundCheck_->setChecked(on()); }

void SoundCheckSwitch::changed(bool value) {
    if (value) host_.autoGainOff();
    encodedecode::resWrite(value ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::SoundCheckOn, {}, true);
    host_.relevelDecks(value);
}
