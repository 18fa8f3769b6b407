#include "preferences/outputs/OutputDevicesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <iterator>

#include "app/MidiSettingsWindow.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"
#include "platform/audio/OutputDeviceSource.h"
#include "playback/MyPlayer.h"
#include "preferences/PreferencePage.h"
#include "preferences/outputs/DevicePopup.h"
#include "preferences/outputs/MicChoices.h"
#include "preferences/outputs/OutputRerouting.h"
#include "tools/WindowEffects.h"

using outputdevices::Choice;

namespace {

// The sound effects' own player.
constexpr std::int64_t kHotKeysPlayer = 6;

struct OutputKeys {
    SettingsIds::Id device, channel;
    const char* deviceChange;
    const char* channelChange;
    const char* update;
};

OutputKeys keys(OutputDevicesPage::Output output) {
    if (output == OutputDevicesPage::Output::Playlist)
        return {SettingsIds::PlaylistOutputDevice, SettingsIds::PlaylistOutputChannel,
                "zaRorur.plistOutPop.Change", "zaRorur.plistOutPopChan.Change",
                "zaRorur.PlistOutUpdate"};
    return {SettingsIds::CueOutputDevice, SettingsIds::CueOutputChannel, "zaRorur.cueOutPop.Change",
            "zaRorur.cueOutPopChan.Change", "zaRorur.CueOutUpdate"};
}

void store(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Settings written on a Mac name macOS's system output: that is the
// system's default output here, never a missing device.
bool isSystemOutputName(const QString& name) {
    return same(name, QStringLiteral("Mac OS X Audio HAL")) ||
           same(name, QStringLiteral("Mac OS X Audio HAL (System)"));
}

void selectQuietly(QComboBox* box, int row) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(row);
}

}  // namespace

OutputDevicesPage::OutputDevicesPage(OutputRoutingHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
    side(Output::Playlist).lastAppliedChannel = -69;  // no row has it: the first apply happens
    side(Output::Preview).lastAppliedChannel = 0;
    build();
    wire(Output::Playlist);
    wire(Output::Preview);
}

// Every control at its place in the page's designed area: the playlist and preview outputs in
// their group on the left, each a caption over its device pop-up and "Channel" over its
// channel pop-up; the microphone and hot keys outputs to the right.
void OutputDevicesPage::build() {
    resize(prefs::kContentWidth, prefs::kContentHeight);
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("outputGroup"));
    group->setGeometry(8, 1, 310, 300);
    group->setFocusPolicy(Qt::NoFocus);
    // Places are the page's, for the group's controls too: a rectangle in the group is moved
    // by the group's own place.
    auto placeAt = [this](QWidget* control, QRect at) {
        control->setGeometry(at.translated(-control->parentWidget()->mapTo(this, QPoint())));
    };
    auto label = [&](QWidget* parent, const char* name, const QString& text, QRect at) {
        auto* made = new QLabel(text, parent);
        made->setObjectName(QLatin1String(name));
        placeAt(made, at);
        return made;
    };
    auto output = [&](Output o, const char* captionName, const QString& captionText,
                      const char* channelName, const char* deviceName, const char* pairName,
                      int top) {
        Side& s = side(o);
        s.caption = label(group, captionName, captionText, {21, top, 190, 20});
        label(group, channelName, TR::TRChannel(), {225, top, 67, 20});
        s.channel = new QComboBox(group);
        s.channel->setObjectName(QLatin1String(pairName));
        s.channel->addItems(outputdevices::channelPairs(16));
        s.channel->setCurrentIndex(0);
        placeAt(s.channel, {224, top + 24, 82, 20});
        s.device = new DevicePopup(group);
        s.device->setObjectName(QLatin1String(deviceName));
        placeAt(s.device, {20, top + 24, 193, 20});
    };
    output(Output::Playlist, "OutputsStaticText1", TR::TRPlaylistOutput(), "StaticText2",
           "plistOutPop", "plistOutPopChan", 20);
    output(Output::Preview, "OutputsStaticText2", TR::TRPreview_Output(), "StaticText3",
           "cueOutPop", "cueOutPopChan", 82);
    dout_ = new QCheckBox(TR::TRDiscreteOutputMode(), group);
    dout_->setObjectName(QStringLiteral("dout"));
    placeAt(dout_, {21, 186, 270, 20});
    QLabel* help =
        label(group, "OutputsStaticText4", TR::TRDiscreteOutputHelp(), {41, 208, 250, 63});
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    help->setFont(prefs::smallSystemFont());

    mic_ = new MicChoices(host_, *this);
    label(this, "HotKeysOutputText", TR::TRHotKeysOutput(), {330, 184, 248, 20});
    hotkeyOutPop_ = new DevicePopup(this);
    hotkeyOutPop_->setObjectName(QStringLiteral("hotkeyOutPop"));
    hotkeyOutPop_->setGeometry(329, 208, 246, 20);
    MIDIeditcodes_ = new QPushButton(TR::TRMIDISettings_ell(), this);
    MIDIeditcodes_->setObjectName(QStringLiteral("MIDIeditcodes"));
    MIDIeditcodes_->setGeometry(233, 313, 130, 20);
    connect(MIDIeditcodes_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.MIDIeditcodes.Action", [this] { MIDIeditcodes_Action(); });
    });
    // A line of the program's own under the page's controls.
    sharedOutputNote_ =
        label(this, "sharedOutputNote",
              QStringLiteral("Playlist Output and Preview Output are the same device and "
                             "channel: while a preview plays or a deck is in the headphones, "
                             "the program is heard on the right side only, and the preview or "
                             "the deck in the headphones on the left side (a deck in the "
                             "headphones turns from the centre to the left as the crossfader "
                             "moves away from it; stopped, it leaves the left side silent). The "
                             "deck on air in the headphones keeps its level on the right side "
                             "and is heard on the left at the cue level. Choose another device "
                             "or channel for Preview Output to keep them apart."),
              {20, 340, 556, 64});
    sharedOutputNote_->setWordWrap(true);
    sharedOutputNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sharedOutputNote_->setFont(prefs::smallSystemFont());
    sharedOutputNote_->hide();

    // The page's focus order: the microphone, the hot keys and the MIDI button, then the group.
    QWidget* const order[] = {mic_->popup(MicChoices::Menu::Input),
                              mic_->popup(MicChoices::Menu::Output),
                              hotkeyOutPop_,
                              MIDIeditcodes_,
                              side(Output::Playlist).channel,
                              side(Output::Playlist).device,
                              side(Output::Preview).channel,
                              side(Output::Preview).device,
                              dout_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    hotkeyOutPop_->beforeUse = [this] {
        catchAll("zaRorur.hotkeyOutPop.MouseDown", [this] { DeckOutListDevices(Popup::HotKeys); });
    };
    // A selection is applied; only the operator's `activated` is stored.
    connect(hotkeyOutPop_, &QComboBox::currentIndexChanged, this, [this] {
        catchAll("zaRorur.hotkeyOutPop.Change", [this] { HotKeysOutUpdate(false); });
    });
    connect(hotkeyOutPop_, &QComboBox::activated, this,
            [this] { catchAll("zaRorur.hotkeyOutPop.Change", [this] { hotKeysChosen(); }); });
}

void OutputDevicesPage::wire(Output output) {
    Side& s = side(output);
    const Popup popup = output == Output::Playlist ? Popup::Playlist : Popup::Preview;
    const char* mouseDown = output == Output::Playlist ? "zaRorur.plistOutPop.MouseDown"
                                                       : "zaRorur.cueOutPop.MouseDown";
    s.device->beforeUse = [this, popup, mouseDown] {
        catchAll(mouseDown, [&] { DeckOutListDevices(popup); });
    };
    // A selection (the program's or the operator's) is applied; only the operator's
    // `activated` is stored.
    connect(s.device, &QComboBox::currentIndexChanged, this, [this, output] {
        catchAll(keys(output).deviceChange, [&] { outputUpdate(output, false); });
    });
    connect(s.device, &QComboBox::activated, this,
            [this, output] { catchAll(keys(output).deviceChange, [&] { deviceChosen(output); }); });
    connect(s.channel, &QComboBox::currentIndexChanged, this, [this, output] {
        catchAll(keys(output).channelChange, [&] { channelChanged(output); });
    });
    connect(s.channel, &QComboBox::activated, this, [this, output] {
        catchAll(keys(output).channelChange, [&] { channelChosen(output); });
    });
}

void OutputDevicesPage::load() {
    catchAll("zaRorur.plistOutPop.Open", [this] { DeckOutListDevices(Popup::Playlist); });
    openChannels(Output::Playlist);
    catchAll("zaRorur.cueOutPop.Open", [this] { DeckOutListDevices(Popup::Preview); });
    openChannels(Output::Preview);
    catchAll("zaRorur.hotkeyOutPop.Open", [this] { DeckOutListDevices(Popup::HotKeys); });
    mic_->load();
}

QComboBox* OutputDevicesPage::devicePopup(Popup popup) const {
    if (popup == Popup::HotKeys) return hotkeyOutPop_;
    return side(popup == Popup::Playlist ? Output::Playlist : Output::Preview).device;
}

QComboBox* OutputDevicesPage::channelPopup(Output output) const { return side(output).channel; }

void OutputDevicesPage::setDiscreteLabels(bool discrete) {
    side(Output::Playlist)
        .caption->setText(discrete ? TR::TRLeftDeckOutput() : TR::TRPlaylistOutput());
    side(Output::Preview)
        .caption->setText(discrete ? TR::TRRightDeckOutput() : TR::TRPreview_Output());
}

QString OutputDevicesPage::caption(Output output) const { return side(output).caption->text(); }

int OutputDevicesPage::selectedRow(Popup popup) const { return devicePopup(popup)->currentIndex(); }

int OutputDevicesPage::selectedChannelRow(Output output) const {
    return side(output).channel->currentIndex();
}

void OutputDevicesPage::DeckOutListDevices(Popup popup) {
    catchAll("zaRorur.DeckOutListDevices", [&] {
        OutputDeviceSource& source = Seam<OutputDeviceSource>::get();
        const std::vector<OutputDevice> found = source.outputDevices();
        devices_ = outputdevices::listRows(found);
        const bool hotKeys = popup == Popup::HotKeys;
        const outputdevices::DeviceRows list =
            hotKeys ? outputdevices::listRows(found,
                                              {TR::TRSameAsCurrentSong(), TR::TRSameAsNextSong()})
                    : devices_;
        QComboBox* box = devicePopup(popup);
        {
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(list.rows);
        }
        if (hotKeys) {
            const QString stored = encodedecode::resRead(SettingsIds::HotKeyOutputDevice);
            selectQuietly(box, outputdevices::choose(list, stored, host_.hotKeysNameInUse(),
                                                     source.defaultOutputDevice())
                                   .row);
            // The selection made here is handled as any other (applied when it changed).
            HotKeysOutUpdate(false);
            return;
        }
        const Output output = popup == Popup::Playlist ? Output::Playlist : Output::Preview;
        const QString stored = encodedecode::resRead(keys(output).device);
        const Choice c = outputdevices::choose(list, stored, host_.nameInUse(output),
                                               source.defaultOutputDevice());
        selectQuietly(box, c.row);
        // The pairs are fitted to the device first, so that a stored pair of a device that
        // is back is taken again whatever device the list showed before.
        fitChannels(output);
        if (c.pass == Choice::Pass::Stored) restoreChannelRow(output);
        if (c.pass == Choice::Pass::Default) selectQuietly(side(output).channel, 0);
        noteMissingDevice(output, stored, c);
        // The selection made here is handled as any other (applied when it changed).
        outputUpdate(output, false);
    });
}

QStringList OutputDevicesPage::storedDevices() {
    QStringList names;
    for (const SettingsIds::Id id : {keys(Output::Playlist).device, keys(Output::Preview).device,
                                     SettingsIds::HotKeyOutputDevice})
        if (const QString name = encodedecode::resRead(id); !name.isEmpty()) names << name;
    return names;
}

void OutputDevicesPage::HotKeysOutUpdate(bool force) {
    catchAll("zaRorur.HotKeysOutUpdate", [&] {
        const int row = hotkeyOutPop_->currentIndex();
        const QString name =
            row < 0 ? QString() : outputdevices::appliedName(hotkeyOutPop_->itemText(row));
        if (!force && name == host_.hotKeysNameInUse()) return;
        host_.setHotKeysNameInUse(name);
        if (MyPlayer* effects = host_.player(kHotKeysPlayer))
            effects->SetOutput(QStringLiteral("outHot"), 0);
    });
}

void OutputDevicesPage::hotKeysChosen() {
    // Applied first: the row picked may be the one that was selected before.
    HotKeysOutUpdate(false);
    store(host_.hotKeysNameInUse(), SettingsIds::HotKeyOutputDevice);
}

void OutputDevicesPage::MIDIeditcodes_Action() {
    QWidget* preferences = window();
    const bool shown = preferences != this && preferences->isVisible();
    if (shown) encodedecode::fadeMe(preferences, true);
    Seam<MidiSettingsWindow>::get().showDialog();
    if (shown) encodedecode::fadeMe(preferences, false);
}

void OutputDevicesPage::restoreChannelRow(Output output) {
    QComboBox* channel = side(output).channel;
    const QString text = encodedecode::resRead(keys(output).channel);
    const int row = outputdevices::storedChannelRow(text);
    if (row == -1)
        selectQuietly(channel, -1);
    else if (row >= 0 && row < channel->count())
        selectQuietly(channel, row);
}

// The channel pop-up's own opening takes the stored pair again whatever device the list chose
// (the stored one, the one in use or the default), so that a pair chosen for the default
// device lasts over a restart. It is applied here, also while the program opens: the players
// follow the pair the page shows.
void OutputDevicesPage::openChannels(Output output) {
    QComboBox* channel = side(output).channel;
    const int row = outputdevices::storedChannelRow(encodedecode::resRead(keys(output).channel));
    if (row < 0 || row >= channel->count() || row == channel->currentIndex()) return;
    selectQuietly(channel, row);
    outputUpdate(output, false);
}

void OutputDevicesPage::noteMissingDevice(Output output, const QString& stored, const Choice& c) {
    Side& s = side(output);
    if (stored.isEmpty() || c.pass == Choice::Pass::Stored || isSystemOutputName(stored)) {
        s.missingNoted.clear();
        return;
    }
    // Said once for each place it plays instead, until it is back.
    const QString noted =
        stored + QLatin1Char('\n') + (c.row >= 0 ? s.device->itemText(c.row) : QString());
    if (s.missingNoted == noted) return;
    s.missingNoted = noted;
    const QString role =
        output == Output::Playlist ? TR::TRPlaylistOutput() : TR::TRPreview_Output();
    host_.reportOutputProblem(c.row >= 0 ? TR::fill(TR::TROutputDeviceMissing(),
                                                    {stored, role, s.device->itemText(c.row)})
                                         : TR::fill(TR::TROutputDeviceNoneLeft(), {stored, role}));
}

void OutputDevicesPage::listChannels(Output output) {
    catchAll("zaRorur.listChannels", [&] {
        // A pair the device lacks fell back to "1+2": that is a new selection to apply.
        if (fitChannels(output)) channelChanged(output);
    });
}

bool OutputDevicesPage::fitChannels(Output output) {
    Side& s = side(output);
    const int entry = devices_.entryOf(s.device->currentIndex());
    if (entry < 0) return false;
    const int n = devices_.channels[std::size_t(entry)];
    if (s.channel->count() * 2 == n) return false;
    const int before = s.channel->currentIndex();
    {
        const QSignalBlocker quiet(s.channel);
        s.channel->clear();
        s.channel->addItems(outputdevices::channelPairs(n));
    }
    const int row = before >= s.channel->count() ? 0 : before;
    selectQuietly(s.channel, row);
    return row != before;
}

void OutputDevicesPage::outputUpdate(Output output, bool force) {
    catchAll(keys(output).update, [&] {
        // Whatever this update does, the note follows the selections it leaves.
        const auto note = qScopeGuard([this] { showSharedOutputNote(); });
        Side& s = side(output);
        const int row = s.device->currentIndex();
        if (!force && row < 0) return;
        const QString name =
            row < 0 ? QString() : outputdevices::appliedName(s.device->itemText(row));
        const int channel = s.channel->currentIndex();
        if (!force && same(name, host_.nameInUse(output)) && channel == s.lastAppliedChannel)
            return;
        s.lastAppliedChannel = channel;
        host_.setNameInUse(output, name);
        listChannels(output);
        outputrouting::reroute(output, host_);
    });
}

void OutputDevicesPage::deviceChosen(Output output) {
    Side& s = side(output);
    if (s.device->currentIndex() < 0) return;
    store(outputdevices::appliedName(s.device->currentText()), keys(output).device);
    // The pair fitted to the new device is what the operator now hears.
    const QString channel = QString::number(s.channel->currentIndex());
    if (encodedecode::resRead(keys(output).channel) != channel)
        store(channel, keys(output).channel);
    s.missingNoted.clear();
}

// Shown by the devices the two outputs open, as the mixer judges them.
void OutputDevicesPage::showSharedOutputNote() {
    const auto choice = [this](Output output) {
        return OutputChoice{host_.nameInUse(output), side(output).channel->currentIndex()};
    };
    sharedOutputNote_->setVisible(sameOutput(choice(Output::Playlist), choice(Output::Preview)));
}

void OutputDevicesPage::channelChosen(Output output) {
    store(QString::number(side(output).channel->currentIndex()), keys(output).channel);
}

void OutputDevicesPage::channelChanged(Output output) {
    if (!host_.startingUp()) outputUpdate(output, false);
}
