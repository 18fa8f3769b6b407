#include "preferences/outputs/DiscreteOutputSwitch.h"

#include <QCheckBox>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "preferences/outputs/DiscreteOutputHost.h"
#include "preferences/outputs/OutputDevicesPage.h"

using Deck = DiscreteOutputHost::Deck;

DiscreteOutputSwitch::DiscreteOutputSwitch(OutputDevicesPage& page, DiscreteOutputHost& host)
    : QObject(&page), page_(page), host_(host) {
    QCheckBox* box = page_.discreteBox();
    connect(box, &QCheckBox::toggled, this,
            [this](bool on) { catchAll("App.UnhandledException", [&] { changed(on); }); });
    if (box->isChecked() != host_.discreteOutput()) box->setChecked(host_.discreteOutput());
}

void DiscreteOutputSwitch::restoreAtStartUp() {
    const bool stored = encodedecode::resRead(SettingsIds::DiscreteOutput) == QLatin1String("1");
    if (!stored) {
        page_.discreteBox()->setChecked(false);
        return;
    }
    if (!host_.bothDecksShareOutput()) page_.discreteBox()->setChecked(true);
}

void DiscreteOutputSwitch::changed(bool on) {
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::DiscreteOutput, {}, true);
    host_.setDiscreteOutput(on);
    host_.separateSharedPlayers();
    host_.setAdvanceIconFlipped(on);
    if (on)
        switchOn();
    else
        switchOff();
    host_.cueNextAgain();
}

void DiscreteOutputSwitch::switchOn() {
    // Only a word to the operator: the mode is on all the same.
    if (host_.bothDecksShareOutput() && !host_.splashShowing())
        host_.warn(TR::TRTheDecksAreSetToTheSameDeviceAndChannel_() + QStringLiteral("\n\n") +
                   TR::TRWhenUsingDiscreteOutputMode());
    page_.setDiscreteLabels(true);
    host_.resetAdvance(!host_.leftDeckIsNext());
    if (const Deck deck = host_.prelistenedDeck(); deck != Deck::None) host_.endPrelisten(deck);
    host_.showPrelistenButtons(false);
}

void DiscreteOutputSwitch::switchOff() {
    page_.setDiscreteLabels(false);
    host_.resetAdvance(false);
    // The next track is cued again below on the deck that is next: the right deck keeps the
    // song it plays on air rather than having it replaced.
    if (!host_.rightDeckOnAir()) host_.resetDeckRoles();
    host_.showPrelistenButtons(true);
    // Both decks back on the playlist output, told once each, with no pre-listening left.
    if (const Deck deck = host_.prelistenedDeck(); deck != Deck::None) host_.endPrelisten(deck);
    host_.rerouteDecks();
}
