/*
 * Keeps the microphone input and output pop-ups in step with the devices present, the stored names
 * and the names in use. MicInOutListDevices() rebuilds a menu and selects a row, and that
 * selection runs changed(), which informs the host and MicRecord. chosen() stores a name after the
 * operator's own pick. Device changes go through a delay timer to hotPlugPass(), which lists a
 * menu again only when its choice has returned or vanished.
 */
#include "preferences/outputs/MicChoices.h"

#include <QLabel>
#include <QSignalBlocker>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "platform/audio/MicDeviceSource.h"
#include "platform/audio/OutputDeviceSource.h"
#include "preferences/outputs/DevicePopup.h"
#include "preferences/outputs/MicRecord.h"
#include "preferences/outputs/OutputRoutingHost.h"

namespace {

const QString kNone = QStringLiteral("None");

SettingsIds::Id settingOf(MicChoices::Menu menu) {
    return menu == MicChoices::Menu::Input ? SettingsIds::MicInputDevice
                                           : SettingsIds::MicOutputDevice;
}

// The last row whose text is `name` (letter case aside), -1 when none is or the name is
// empty (an unset choice names no device, not a device without a name).
int lastRowNamed(const QStringList& rows, const QString& name) {
    if (name.isEmpty()) return -1;
    // Searching from the end lets the later of two matches win: for rows "None", "USB Mic", "usb
    // mic" either spelling gives 2.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (rows[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

MicChoices::MicChoices(OutputRoutingHost& host, QWidget& page) : QObject(&page), host_(host) {
    // The caption at `top`, its pop-up 24 points lower.
    auto place = [&](Menu menu, const char* labelName, const QString& caption,
                     const char* popupName, int top) {
        auto* label = new QLabel(caption, &page);
        label->setObjectName(QLatin1String(labelName));
        label->setGeometry(330, top, 248, 20);
        auto* popup = new DevicePopup(&page);
        popup->setObjectName(QLatin1String(popupName));
        popup->setGeometry(329, top + 24, 246, 20);
        const QString mouseDown = QLatin1String(popupName) + QStringLiteral(".MouseDown");
        popup->beforeUse = [this, menu, mouseDown] {
            catchAll(qPrintable(QStringLiteral("zaRorur.") + mouseDown),
                     [&] { MicInOutListDevices(menu); });
        };
        connect(popup, &QComboBox::currentIndexChanged, this,
                [this, menu] { catchAll("App.UnhandledException", [&] { changed(menu); }); });
        // Unlike currentIndexChanged, activated comes only from the operator, so a row selected by
        // the program does not overwrite the stored name.
        connect(popup, &QComboBox::activated, this,
                [this, menu] { catchAll("App.UnhandledException", [&] { chosen(menu); }); });
        return popup;
    };
    MicInPopup_ = place(Menu::Input, "MicInputText", TR::TRMicInput(), "MicInPopup", 20);
    MicOutPopup_ = place(Menu::Output, "MicOutputText", TR::TRMicOutput(), "MicOutPopup", 82);
    // Registered once both pop-ups exist, because selected() dereferences them.
    MicRecord::instance().setChoices(this);
    hotPlug_.setSingleShot(true);
    hotPlug_.setInterval(kHotPlugDelayMs);
    connect(&hotPlug_, &QTimer::timeout, this,
            [this] { catchAll("zaRorur.UpdateUSBDeviceTimer", [this] { hotPlugPass(); }); });
}

// Starting a running timer restarts it, so a burst of notices leads to one pass, kHotPlugDelayMs
// after the last.
void MicChoices::devicesChanged() { hotPlug_.start(); }

void MicChoices::hotPlugPass() {
    // Puts the pass off by another interval, so a change during start-up is not lost.
    if (host_.startingUp()) {
        hotPlug_.start();
        return;
    }
    MicDeviceSource& source = Seam<MicDeviceSource>::get();
    for (Menu menu : {Menu::Input, Menu::Output}) {
        QStringList names;
        // Names are made unique as in the listing, so they can be compared with the row texts.
        for (const MicDevice& d : menu == Menu::Input ? source.inputs() : source.outputs())
            names << (d.name.isEmpty() ? d.name : uniqueDeviceName(names, d.name));
        const QString stored = encodedecode::resRead(settingOf(menu));
        DevicePopup* box = popup(menu);
        const QString shown = box->currentText();
        QString uid;
        // Tells a device from the "None" row, which is missing from `names` and would otherwise
        // count as gone.
        const bool deviceShown = selected(menu, uid) == Pick::Device;
        // The stored device is present but another row shows: stored "USB Mic", shown "Built-in",
        // and the USB one is plugged in again. A stored "None" matches no device name and does not
        // count as back.
        const bool back =
            lastRowNamed(names, stored) >= 0 && shown.compare(stored, Qt::CaseInsensitive) != 0;
        const bool gone = deviceShown && !shown.isEmpty() && lastRowNamed(names, shown) < 0;
        if (back || gone) MicInOutListDevices(menu);
    }
}

void MicChoices::listsCame() {
    // Redoes just the menus filled before the source had its lists; the new listing sets the flag
    // afresh.
    for (Menu menu : {Menu::Input, Menu::Output})
        if (listedWithoutLists_[int(menu)]) MicInOutListDevices(menu);
}

MicChoices::~MicChoices() {
    // Another MicChoices may have registered since, and its registration must stay.
    if (MicRecord::instance().choices() == this) MicRecord::instance().setChoices(nullptr);
}

void MicChoices::load() {
    catchAll("zaRorur.MicInPopup.Open", [this] { MicInOutListDevices(Menu::Input); });
    catchAll("zaRorur.MicOutPopup.Open", [this] { MicInOutListDevices(Menu::Output); });
}

void MicChoices::MicInOutListDevices(Menu menu) {
    catchAll("zaRorur.MicInOutListDevices", [&] {
        MicDeviceSource& source = Seam<MicDeviceSource>::get();
        const std::vector<MicDevice> inputs = source.inputs();
        const std::vector<MicDevice> outputs = source.outputs();
        const bool input = menu == Menu::Input;
        const std::vector<MicDevice>& listed = input ? inputs : outputs;
        const QString defaultUid = input ? source.defaultInput() : source.defaultOutput();
        listedWithoutLists_[int(menu)] = !source.listed();

        // The empty first entry stands for the "None" row, so a row number indexes the ids
        // directly: input row 2 is the second device. The output menu has no such row and no such
        // entry.
        MicInDeviceIDs_ = {QString()};
        for (const MicDevice& d : inputs) MicInDeviceIDs_ << d.uid;
        MicOutDeviceIDs_.clear();
        for (const MicDevice& d : outputs) MicOutDeviceIDs_ << d.uid;

        QStringList rows;
        if (input) rows << kNone;
        int fallback = 0;
        for (const MicDevice& d : listed) {
            // The size before appending is the row this device gets: behind "None" and one other
            // device, that is 2. With no default found, row 0 stays the fallback.
            if (d.uid == defaultUid && !defaultUid.isEmpty()) fallback = int(rows.size());
            rows << (d.name.isEmpty() ? d.name : uniqueDeviceName(rows, d.name));
        }
        // The stored name goes first, then the name in use, then the default device. With no rows
        // at all, -1 remains and nothing is selected.
        int row = lastRowNamed(rows, encodedecode::resRead(settingOf(menu)));
        if (row < 0) row = lastRowNamed(rows, host_.micNameInUse(input));
        if (row < 0 && !rows.isEmpty()) row = fallback;

        DevicePopup* box = popup(menu);
        {
            // Emptying the pop-up is no selection: the name in use stays for the passes.
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(rows);
            // Adding items to an empty combo box selects the first by itself. Going back to -1
            // makes the later selection a real change, so that changed() runs even for row 0.
            box->setCurrentIndex(-1);
        }
        if (listedWithoutLists_[int(menu)]) {
            // Listed before the server's first answer: the row shown is no choice, and the
            // name in use stays for the listing made when the answer comes.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(row);
            return;
        }
        // The selection made here is handled as any other.
        box->setCurrentIndex(row);
    });
}

MicChoices::Pick MicChoices::selected(Menu menu, QString& uid) const {
    const int row = popup(menu)->currentIndex();
    const QStringList& ids = menu == Menu::Input ? MicInDeviceIDs_ : MicOutDeviceIDs_;
    // Here `uid` is left as the caller had it, so it may be read only when the answer is not
    // Stale.
    if (row < 0 || row >= ids.size()) return Pick::Stale;
    uid = ids[row];
    return menu == Menu::Input && row == 0 ? Pick::None : Pick::Device;
}

void MicChoices::changed(Menu menu) {
    DevicePopup* box = popup(menu);
    if (box->currentIndex() < 0) return;
    // Nothing is stored here: a fallback row replaces the name in use but not the stored one,
    // which lets hotPlugPass() recognise the preferred device when it returns.
    host_.setMicNameInUse(menu == Menu::Input, box->currentText());
    MicRecord::instance().DeviceChanged();
}

void MicChoices::chosen(Menu menu) {
    DevicePopup* box = popup(menu);
    if (box->currentIndex() < 0) return;
    // "None" is stored like any name and matches the input menu's first row at the next listing,
    // so that choice is kept.
    encodedecode::resWrite(box->currentText(), settingOf(menu), {}, true);
}
