/*
 * Turns the kernel's uevent datagrams into handler calls. start() records the names of the devices
 * already present, then opens a netlink socket whose notifier runs read() from the event loop.
 * read() empties the socket and hands each kernel message to deliver(), which parses it and finds
 * the name: from sysfs for an arrival, from products_ for a removal.
 */
#include "platform/system/UsbDeviceMonitor.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSocketNotifier>

namespace platform {

std::optional<UsbDeviceEvent> parseUsbDeviceEvent(const QByteArray& message) {
    const QList<QByteArray> fields = message.split('\0');
    // The first field is the "add@/devices/..." header; without an "@" there the properties are
    // not looked at.
    if (fields.isEmpty() || !fields.first().contains('@')) return std::nullopt;
    QByteArray action, devpath, subsystem, devtype;
    for (const QByteArray& field : fields) {
        const qsizetype eq = field.indexOf('=');
        // Passes over pieces that have no key, such as the empty one after the closing NUL.
        if (eq <= 0) continue;
        const QByteArray key = field.left(eq), value = field.mid(eq + 1);
        if (key == "ACTION")
            action = value;
        else if (key == "DEVPATH")
            devpath = value;
        else if (key == "SUBSYSTEM")
            subsystem = value;
        else if (key == "DEVTYPE")
            devtype = value;
    }
    if (subsystem != "usb" || devtype != "usb_device" || devpath.isEmpty()) return std::nullopt;
    if (action != "add" && action != "remove") return std::nullopt;
    return UsbDeviceEvent{action == "add", QString::fromUtf8(devpath)};
}

KernelUsbDeviceMonitor::KernelUsbDeviceMonitor(QString sysfs) : sysfs_(std::move(sysfs)) {}

KernelUsbDeviceMonitor::~KernelUsbDeviceMonitor() { stop(); }

bool KernelUsbDeviceMonitor::start(Handler handler) {
    handler_ = std::move(handler);
    // A second start only swaps the handler; the socket and the recorded names stay.
    if (socket_ >= 0) return true;
    // The devices present now, so that a removal names what it removes.
    QDirIterator devices(sysfs_ + QStringLiteral("/bus/usb/devices"),
                         QDir::Dirs | QDir::NoDotAndDotDot);
    while (devices.hasNext()) {
        // The entries here are symbolic links. Resolved and cut by the sysfs prefix,
        // "/sys/devices/.../1-2" becomes "/devices/.../1-2", the form DEVPATH has, so a later
        // removal finds its key.
        const QString path = QFileInfo(devices.next()).canonicalFilePath();
        if (path.startsWith(sysfs_)) {
            const QString devpath = path.mid(sysfs_.size());
            products_.insert(devpath, product(devpath));
        }
    }
    const int fd =
        ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (fd < 0) return false;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;  // the kernel's own announcements
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    socket_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { read(); });
    return true;
}

void KernelUsbDeviceMonitor::stop() {
    handler_ = nullptr;
    // The notifier goes before the descriptor is closed, so it never watches a number that is
    // closed or reused.
    notifier_.reset();
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

void KernelUsbDeviceMonitor::read() {
    char buffer[8192];
    for (;;) {
        sockaddr_nl sender{};
        socklen_t size = sizeof sender;
        const ssize_t n = ::recvfrom(socket_, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&sender), &size);
        // The socket is non-blocking: an empty queue gives -1 and ends the loop instead of holding
        // up the main thread.
        if (n <= 0) return;
        // Only the kernel's own messages count; no other process speaks for it.
        if (sender.nl_pid != 0) continue;
        deliver(QByteArray(buffer, int(n)));
    }
}

void KernelUsbDeviceMonitor::deliver(const QByteArray& message) {
    const std::optional<UsbDeviceEvent> event = parseUsbDeviceEvent(message);
    if (!event || !handler_) return;
    QString name;
    if (event->added) {
        name = product(event->devpath);
        products_.insert(event->devpath, name);
    } else {
        // take() also forgets the device; a devpath that was not recorded gives an empty name,
        // still passed on as a present value.
        name = products_.take(event->devpath);
    }
    handler_(event->added, name);
}

QString KernelUsbDeviceMonitor::product(const QString& devpath) const {
    QFile file(sysfs_ + devpath + QStringLiteral("/product"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace platform
