#include "preferences/outputs/MicRecord.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_activity.h"
#include "platform/TickClock.h"
#include "platform/audio/MicPassThrough.h"
#include "preferences/outputs/MicChoices.h"

MicRecord& MicRecord::instance() {
    // Made on first use and kept to the end of the run; the quit stops its connection.
    static MicRecord* record = new MicRecord;
    return *record;
}

MicRecord::MicRecord() : a_(std::make_unique<PulseLoopback>()) {
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
            catchAll("MicRecord.Close", [] {
                MicRecord& record = MicRecord::instance();
                record.CAPlayThruStop();
                // The sound server's unload is under way on its worker: the loopback goes
                // with the program, a server slow to answer asked again for a while. Nobody
                // is asked: a loopback the server keeps is named on the error output.
                if (record.a_) record.a_->settle(kQuitUnloadMs);
            });
        });
}

MicRecord::~MicRecord() = default;

void MicRecord::setPassThrough(std::unique_ptr<MicPassThrough> passThrough) {
    if (a_ && a_->running()) a_->stop({});
    a_ = std::move(passThrough);
    made_ = false;
}

bool MicRecord::running() const { return a_ && a_->running(); }

void MicRecord::CAPlayThruStart() {
    noMicrophone_ = false;
    if (!a_) return;
    QString in, out;
    if (choices_) {
        // Lists made before the sound server's first answer, and lists that no longer fit the
        // selections, are made again first.
        choices_->listsCame();
        if (choices_->selected(MicChoices::Menu::Input, in) == MicChoices::Pick::Stale)
            choices_->MicInOutListDevices(MicChoices::Menu::Input);
        if (choices_->selected(MicChoices::Menu::Output, out) == MicChoices::Pick::Stale)
            choices_->MicInOutListDevices(MicChoices::Menu::Output);
        in.clear();
        out.clear();
        const MicChoices::Pick pick = choices_->selected(MicChoices::Menu::Input, in);
        noMicrophone_ = pick == MicChoices::Pick::None;
        if (choices_->selected(MicChoices::Menu::Output, out) == MicChoices::Pick::Stale)
            out.clear();
    }
    const bool changed = micIn_ != in || micOut_ != out;
    micIn_ = in;
    micOut_ = out;
    if (noMicrophone_) {
        CAPlayThruStop();
        return;
    }
    if (changed || !made_) {
        // A new connection for the new pair: the one running on the old pair goes.
        if (a_->running()) CAPlayThruStop();
        made_ = true;
    }
    if (a_->running()) return;
    // The sound server answers on a worker; a refusal comes back later and is told then.
    encodedecode::updateActivity(encodedecode::Activities::Playthru, true);
    a_->start(in, out, [](const QString& error) {
        encodedecode::updateActivity(encodedecode::Activities::Playthru, false);
        tell(QStringLiteral("Error starting mic play-thru (") + error + QStringLiteral(")."));
    });
}

void MicRecord::StartedNextTrack() { recordingOffsetTicks_ = platform::ticks(); }

void MicRecord::CAPlayThruStop() {
    if (!a_ || !a_->running()) return;
    // A loopback the server keeps leaves the microphone on air: the activity goes on, the
    // operator is told, and the pass-through runs again, so the next stop unloads it.
    a_->stop([this](const QString& error) {
        encodedecode::updateActivity(encodedecode::Activities::Playthru, true);
        tell(QStringLiteral("Error stopping mic play-thru (") + error + QStringLiteral(")."));
        if (stillLive_) stillLive_();
    });
    encodedecode::updateActivity(encodedecode::Activities::Playthru, false);
}

void MicRecord::SoundServerReturned() {
    if (a_) a_->restore();
}

// A listing selects the same devices again on every press of a pop-up: the microphone stays
// live unless the pair really changed.
void MicRecord::DeviceChanged() {
    if (!running()) return;
    if (choices_) {
        QString in, out;
        const MicChoices::Pick inPick = choices_->selected(MicChoices::Menu::Input, in);
        const MicChoices::Pick outPick = choices_->selected(MicChoices::Menu::Output, out);
        if (inPick == MicChoices::Pick::Device && outPick == MicChoices::Pick::Device &&
            micIn_ == in && micOut_ == out)
            return;
    }
    CAPlayThruStop();
    CAPlayThruStart();
}

void MicRecord::tell(const QString& message) {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    QTimer::singleShot(0, app, [message] {
        catchAll("MicRecord.CAPlayThruStart",
                 [&] { Seam<encodedecode::AlertService>::get().dialog(message); });
    });
}
