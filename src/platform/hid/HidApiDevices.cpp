/*
 * Lists HID devices through hidapi and opens connections to them. Each connection runs a thread
 * that polls for input reports and queues them to the thread that created the connection, where
 * the handler runs; writes go out directly on the caller's thread. Closing stops and joins the
 * reader before the device handle is freed.
 */
#include "platform/hid/HidApiDevices.h"

#include <hidapi.h>

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <mutex>
#include <thread>

namespace platform::hid {
namespace {

QString fromWide(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

class HidApiConnection final : public HidConnection {
  public:
    explicit HidApiConnection(hid_device* device) : device_(device) {
        reader_ = std::thread([this] {
            // A failing read ends the reader, never the program.
            try {
                readReports();
            } catch (...) {
            }
        });
    }
    ~HidApiConnection() override { close(); }

    // Takes no lock, so it must be called on the thread that runs the handler. Reports delivered
    // while no handler is set are dropped.
    void setReportHandler(ReportHandler handler) override { handler_ = std::move(handler); }

    bool write(const QByteArray& bytes) override {
        std::lock_guard lock(deviceMutex_);
        if (device_ == nullptr) return false;
        // hid_write expects the report number as the first byte, so 8 bytes of content go out as
        // 9.
        QByteArray report(1, '\0');  // the report number: the device uses none
        report.append(bytes);
        return hid_write(device_, reinterpret_cast<const unsigned char*>(report.constData()),
                         static_cast<size_t>(report.size())) >= 0;
    }

    void close() override {
        stopping_ = true;
        // Takes up to about 100 ms, the read timeout. A second close finds nothing to join and no
        // device, so the destructor may follow an explicit close.
        if (reader_.joinable()) reader_.join();
        std::lock_guard lock(deviceMutex_);
        if (device_ != nullptr) hid_close(device_);
        device_ = nullptr;
    }

  private:
    void readReports() {
        unsigned char buffer[64];
        while (!stopping_) {
            // The close joins this thread before it closes the device; writes from the main
            // thread may go at the same time (hidraw reads and writes separately).
            const int n = hid_read_timeout(device_, buffer, sizeof buffer, 100);
            if (n < 0) return;  // unplugged
            if (n == 0) continue;
            // Copies the bytes, because the buffer is filled again before the queued call runs.
            const QByteArray report(reinterpret_cast<const char*>(buffer), n);
            QMetaObject::invokeMethod(
                &mainThread_,
                [this, report] {
                    if (handler_) handler_(report);
                },
                Qt::QueuedConnection);
        }
    }

    std::mutex deviceMutex_;
    hid_device* device_;
    QObject mainThread_;  // queued reports die with the connection
    ReportHandler handler_;
    std::atomic<bool> stopping_{false};
    // Started in the constructor's body, when the members it uses are already initialised.
    std::thread reader_;
};

}  // namespace

HidApiDevices::HidApiDevices() : initialised_(hid_init() == 0) {}

HidApiDevices::~HidApiDevices() {
    if (initialised_) hid_exit();
}

std::vector<DeviceInfo> HidApiDevices::enumerate() {
    std::vector<DeviceInfo> found;
    if (!initialised_) return found;
    // Zero for vendor and product matches every device.
    hid_device_info* all = hid_enumerate(0, 0);
    for (hid_device_info* d = all; d != nullptr; d = d->next) {
        found.push_back(
            {QString::fromUtf8(d->path), fromWide(d->product_string), d->vendor_id, d->product_id});
    }
    // The strings were copied into found above, so the list can go.
    hid_free_enumeration(all);
    return found;
}

std::unique_ptr<HidConnection> HidApiDevices::open(const DeviceInfo& device) {
    if (!initialised_) return nullptr;
    hid_device* handle = hid_open_path(device.path.toUtf8().constData());
    if (handle == nullptr) return nullptr;
    // The connection now owns the handle and closes it.
    return std::make_unique<HidApiConnection>(handle);
}

}  // namespace platform::hid
