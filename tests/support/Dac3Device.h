#pragma once
// A DAC-3 as the HID layer finds it, on a double of the HID devices: every output report the
// program sends it is kept, for the tests to read the lamps it lights.
#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

#include "platform/hid/HidDevices.h"

class Dac3Device final : public platform::hid::HidDevices {
  public:
    explicit Dac3Device(QList<QByteArray>& written) : written_(written) {}
    std::vector<platform::hid::DeviceInfo> enumerate() override {
        return {{QStringLiteral("/dev/hidraw9"), QStringLiteral("DAC-3"), 1, 2}};
    }
    std::unique_ptr<platform::hid::HidConnection> open(const platform::hid::DeviceInfo&) override {
        return std::make_unique<Connection>(written_);
    }

  private:
    struct Connection final : platform::hid::HidConnection {
        explicit Connection(QList<QByteArray>& w) : written(w) {}
        void setReportHandler(ReportHandler) override {}
        bool write(const QByteArray& bytes) override {
            written << bytes;
            return true;
        }
        void close() override {}
        QList<QByteArray>& written;
    };
    QList<QByteArray>& written_;
};
