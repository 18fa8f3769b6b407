// The serial line over a pseudo-terminal pair: the program opens the terminal's name as its
// port, the test plays the device on the other end. The sent texts with their escapes and
// line ends, an awaited text from the device ending the break, and the report of a port
// that cannot be opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "TriggerTestFixture.h"
#include "core/encodedecode_state.h"
#include "support/WaitUntil.h"

using namespace triggertest;
using triggers::addEventInsertBreakSerial;

namespace {

// The device's end of a pseudo-terminal pair, raw, not blocking.
class TriggerPtyDevice {
  public:
    TriggerPtyDevice() {
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&device_, &program_, name, &raw, nullptr) != 0) return;
        fcntl(device_, F_SETFL, fcntl(device_, F_GETFL) | O_NONBLOCK);
        name_ = QString::fromLocal8Bit(name);
    }
    ~TriggerPtyDevice() {
        if (device_ >= 0) ::close(device_);
        if (program_ >= 0) ::close(program_);
    }
    QString name() const { return name_; }
    // What the program wrote, once `count` bytes have come (or all that came in time).
    QByteArray read(qsizetype count) {
        waitUntil([&] {
            char buffer[256];
            const ssize_t n = ::read(device_, buffer, sizeof buffer);
            if (n > 0) received_.append(buffer, n);
            return received_.size() >= count;
        });
        QByteArray bytes = received_.left(count);
        received_.remove(0, bytes.size());
        return bytes;
    }
    void write(const QByteArray& bytes) {
        ASSERT_EQ(::write(device_, bytes.data(), bytes.size()), bytes.size());
    }

  private:
    int device_ = -1;
    int program_ = -1;  // kept open so the terminal stays up between the program's opens
    QString name_;
    QByteArray received_;
};

}  // namespace

class SerialTriggerTest : public TriggerWindowTest {
  protected:
    TriggerPtyDevice device;
    void SetUp() override {
        ASSERT_FALSE(device.name().isEmpty());
        ports.list = {device.name()};
    }
};

TEST_F(SerialTriggerTest, TheBreakTellsTheDeviceAndTheDeviceEndsIt) {
    addEventInsertBreakSerial& w = make();
    // The port is named by the digest of its name, as the editor writes it.
    const QString code =
        w.triggerCode().section(QLatin1Char(']'), 0, 0) + QStringLiteral("] (GO) {NEXT} (OK)");
    // An Alt key held as the break begins sends all the same; it switches no console.
    host.option = true;
    w.armBreak(code);
    EXPECT_EQ(device.read(4), QByteArray(" GO\r"));
    EXPECT_FALSE(encodedecode::serialConsoleMode());
    host.option = false;
    device.write("xxNEXT");
    // Read and looked at: the text without its line end ends nothing.
    ASSERT_TRUE(waitUntil([&] { return w.buffers().held().contains("xxNEXT"); }));
    EXPECT_EQ(host.segues, 0);
    device.write("\r");
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
    EXPECT_EQ(host.failSafeStops, 1);
    // The end of the break answers with the reply.
    w.endBreak(code);
    EXPECT_EQ(device.read(4), QByteArray(" OK\r"));
    EXPECT_TRUE(host.reports.isEmpty());
}

TEST_F(SerialTriggerTest, SentTextsCarryTheirEscapesAndLineEnd) {
    struct Case {
        const char* text;
        int lineEnd;  // CR, LF, CR+LF, None
        QByteArray wire;
    };
    const Case cases[] = {
        {"GO", 0, " GO\r"},      {"GO\\r", 1, " GO\n\n"}, {"GO\\R", 3, " GO"},
        {"%41%42", 0, " AB\r"},  {"\\\\r", 0, " \\r\r"},  {"\\\\65", 0, " A\r"},
        {"%slash%", 0, " \\\r"}, {"", 2, " *0OR1P\r\n"},  // empty: the Send on Break text
    };
    addEventInsertBreakSerial& w = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.LineEnd()->setCurrentIndex(c.lineEnd);
        w.sendData(QString::fromLatin1(c.text));
        EXPECT_EQ(device.read(c.wire.size()), c.wire);
    }
}

TEST_F(SerialTriggerTest, APortThatCannotBeOpenedIsReportedWithItsAttempts) {
    // A name of this run's own: the serial library locks a port by its name in a folder all
    // share while it opens it, and a copy of the test running beside this one, trying the
    // same name, found it locked ("Access Denied").
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("no-such-tty"));
    ports.list = {missing};
    addEventInsertBreakSerial& w = make();
    w.sendData(QStringLiteral("GO"));
    ASSERT_EQ(host.reports.size(), 2);
    EXPECT_EQ(host.reports[0],
              QStringLiteral("Serial Trigger: Failed to open port \u201C%1\u201D").arg(missing));
    EXPECT_EQ(host.reports[1], QString(16, QLatin1Char(' ')) +
                                   "3 Attempts: Port Not Found, Port Not Found, Port Not Found");
}

TEST_F(SerialTriggerTest, ThePortIsChosenByNameAndTheListFollowsTheSystem) {
    addEventInsertBreakSerial& w = make();
    const QString code = w.triggerCode();
    // Another port appears before ours: the code still names ours.
    ports.list = {QStringLiteral("/dev/kelvara-other"), device.name()};
    w.armBreak(code);
    EXPECT_EQ(w.port()->currentText(), device.name());
    EXPECT_EQ(device.read(8), QByteArray(" *0OR1P\r"));
}

TEST_F(SerialTriggerTest, InConsoleModeTheSentAndAwaitedTextsAreLogged) {
    addEventInsertBreakSerial& w = make();
    host.option = true;
    w.SendNow_Action();
    EXPECT_EQ(host.debug.value(0), "Serial Console Enabled");
    host.option = false;
    w.receive()->setText(QStringLiteral("OK"));
    w.sendData(QStringLiteral("GO"));
    EXPECT_TRUE(host.debug.contains(QStringLiteral("Sent: GO\\13")));
    EXPECT_TRUE(host.debug.contains(QStringLiteral("Waiting for: OK")));
    EXPECT_EQ(device.read(4), QByteArray(" GO\r"));
}
