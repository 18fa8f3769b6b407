/*
 * Puts a check box on the page and turns its state into a stored setting and calls on
 * AutoGainHost. A click and restore() both end in changed(), so start-up has the same effects as
 * the operator's own change.
 */
#include "preferences/outputs/AutoGainSwitch.h"

#include <QCheckBox>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "preferences/PreferencePage.h"

AutoGainSwitch::AutoGainSwitch(AutoGainHost& host, QWidget& page) : QObject(&page), host_(host) {
    AutoGain_ = new QCheckBox(TR::TRAutomaticVolumeControl(), &page);
    AutoGain_->setObjectName(QStringLiteral("AutoGain"));
    AutoGain_->setToolTip(prefs::toolTipLines(TR::TRAutomaticVolumeControl_help()));
    connect(AutoGain_, &QCheckBox::toggled, this,
            [this](bool on) { catchAll("App.UnhandledException", [&] { changed(on); }); });
}

void AutoGainSwitch::restore() {
    if (encodedecode::resRead(SettingsIds::AutomaticGain).isEmpty())
        encodedecode::resWrite(QStringLiteral("1"), SettingsIds::AutomaticGain, {}, true);
    // Read again after the default is written: an empty setting becomes "1" and gives true here.
    const bool on = encodedecode::resRead(SettingsIds::AutomaticGain) == QLatin1String("1");
    if (AutoGain_->isChecked() == on)
        changed(on);  // the box already shows it: the window takes the state all the same
    else
        AutoGain_->setChecked(on);
}

void AutoGainSwitch::changed(bool on) {
    // Levelling comes last, once the host has the new gain state.
    if (on) host_.soundCheckOff();
    host_.setAutoGain(on);
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::AutomaticGain, {}, true);
    host_.relevelDecks();
}
