// Test entry point: runs Qt on the offscreen platform, with a temporary folder and settings,
// data and runtime folders of this test process's own, so tests never touch the user's files
// and parallel test processes never share settings or see one another's files.
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "core/encodedecode_errors.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "support/MemorySlots.h"
#include "support/ProcessTempFolder.h"

namespace {

// As root, mounts of the process's own, shared with the programs and tools it starts: what its
// tests mount (a server share through the desktop's mount service, a small disk) stands among
// the volumes of no other process, where that one's searches for a moved file would look, and
// goes when the process does. Elsewhere the process keeps the system's mounts.
void ownMounts() {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return;
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

// The folders a program finds through the environment: home, settings, data, cache, state and
// runtime, all under `root`.
void useHome(const QByteArray& root) {
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").constData(), 1);
    const QByteArray runtime = root + "/runtime";
    QDir().mkpath(QString::fromUtf8(runtime));
    QFile::setPermissions(QString::fromUtf8(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    // A MIDI service without devices, as on a desktop with no MIDI device plugged in: the
    // machines the tests run on often have no ALSA sequencer at all.
    setenv("KELVARA_MIDI", "null", 1);
}

// Each test gets folders of its own, as if it ran in a process of its own: what one test's
// program stored (a setting, a library in the default data folder) never reaches the program
// of a test that runs after it in the same process.
class HomePerTest final : public ::testing::EmptyTestEventListener {
  public:
    explicit HomePerTest(QByteArray processHome) : processHome_(std::move(processHome)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        home_ = std::make_unique<QTemporaryDir>();
        if (home_->isValid()) useHome(home_->path().toUtf8());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The settings store's file, its cache and its take-over decision belong to this
        // test's home: the next test's program decides them again from its own.
        encodedecode::resetSettingsStoreForTesting();
        useHome(processHome_);
        home_.reset();
    }

  private:
    QByteArray processHome_;
    std::unique_ptr<QTemporaryDir> home_;
};

// An error a test's program reported and never showed does not reach the test after it in
// the same process, as it would not reach the next run of the program: it would come up in the
// next test's program, whose problem report window waits for a person.
class NoErrorLeftPending final : public ::testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        encodedecode::discardPendingErrorForTesting();
    }
};

// A window's kind and words, for the limit's message: a question's text, or the title and
// what the window's labels and text fields say (a problem report names its error there).
std::string describe(QWidget* w) {
    if (!w) return "none";
    QString words = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        words = box->text();
    } else {
        for (auto* label : w->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) words += " | " + label->text();
        for (auto* field : w->findChildren<QPlainTextEdit*>())
            if (field->isVisible()) words += " | " + field->toPlainText();
    }
    return std::string(w->metaObject()->className()) + " \"" + words.left(2000).toStdString() +
           "\"";
}

// Every thread's stack, by the debugger where the machine has one: what a stuck test waits in,
// whichever thread holds it up. The debugger gets a minute; the process goes on either way.
void printThreadStacks() {
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);  // the debugger is our child, not our parent
    const std::string pid = std::to_string(getpid());
    const char* args[] = {"gdb", "-p",  pid.c_str(),           "-batch",
                          "-nx", "-ex", "thread apply all bt", nullptr};
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_adddup2(&output, STDERR_FILENO, STDOUT_FILENO);
    pid_t debugger = 0;
    const int failed =
        posix_spawnp(&debugger, "gdb", &output, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&output);
    if (failed != 0) {
        std::fprintf(stderr, "(no debugger to show the threads' stacks: gdb is not installed)\n");
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(debugger, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(debugger, SIGKILL);
            waitpid(debugger, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Each test has a limit of its own, below ctest's: a test still running at it is ended with a
// message that names it and says what its main thread waits in (a window nobody answers, or a
// wait outside the event loop, and every thread's stack), where a ctest timeout would say
// nothing. KELVARA_TEST_LIMIT (seconds; 0 for none) sets it in place of the build's default.
// The process's exit after its tests (the application's and the statics' ends, which wait for
// the threads they own) has a limit of its own, 90 s or the tests' when that is shorter.
class TestLimit final : public ::testing::EmptyTestEventListener {
  public:
    explicit TestLimit(int seconds) : seconds_(seconds) {
        if (seconds_ > 0) watcher_ = std::thread([this] { watch(); });
    }
    ~TestLimit() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
    }
    void OnTestStart(const ::testing::TestInfo& info) override {
        std::lock_guard lock(mutex_);
        name_ = std::string(info.test_suite_name()) + "." + info.name();
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
        armed_ = true;
        wake_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        armed_ = false;
        wake_.notify_all();
    }
    // From the end of the tests until this limit goes with the test framework's statics.
    void armForExit() {
        std::lock_guard lock(mutex_);
        if (!watcher_.joinable()) return;
        name_ = "The exit of the test program after its tests";
        exiting_ = true;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(exitSeconds());
        armed_ = true;
        wake_.notify_all();
    }

  private:
    int exitSeconds() const { return std::min(90, seconds_); }

    void watch() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (!armed_) {
                wake_.wait(lock);
            } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                       std::chrono::steady_clock::now() >= deadline_) {
                endTheTest(lock);
            }
        }
    }
    [[noreturn]] void endTheTest(std::unique_lock<std::mutex>& lock) {
        const std::string name = name_;
        const bool exiting = exiting_;
        lock.unlock();
        std::fprintf(stderr, "\n%s ran past its limit of %d s.\n", name.c_str(),
                     exiting ? exitSeconds() : seconds_);
        if (exiting) {
            // The application may be gone already: only the stacks can tell.
            printThreadStacks();
            std::fflush(stderr);
            std::_Exit(1);
        }
        // The main thread answers from its event loop, nested or not; a main thread that does
        // not answer waits outside it.
        std::mutex said;
        std::string windows;
        std::atomic<bool> answered{false};
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                std::lock_guard saying(said);
                windows = "the main thread runs an event loop; the modal window: " +
                          describe(QApplication::activeModalWidget()) +
                          ", the pop-up: " + describe(QApplication::activePopupWidget()) +
                          ", the active window: " + describe(QApplication::activeWindow());
                answered = true;
            },
            Qt::QueuedConnection);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answered && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        {
            std::lock_guard saying(said);
            std::fprintf(stderr, "%s.\n",
                         answered ? windows.c_str()
                                  : "the main thread does not run its event loop: it waits "
                                    "outside it (a thread's end, a lock, a blocking call)");
        }
        printThreadStacks();
        std::fflush(stderr);
        std::_Exit(1);
    }

    const int seconds_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string name_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool exiting_ = false;
    bool quit_ = false;
    std::thread watcher_;
};

// Each test process waits for its share of the machine's memory, shared with every other test
// command on the machine (a listing of the tests takes none).
std::optional<testsupport::MemorySlots> memorySlots(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--gtest_list_tests") return std::nullopt;
    return testsupport::MemorySlots::takeForThisProcess(KELVARA_TEST_MEMORY_SLOTS);
}

int testLimitSeconds() {
    if (const char* set = std::getenv("KELVARA_TEST_LIMIT")) return std::atoi(set);
    return KELVARA_TEST_LIMIT_SECONDS;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<testsupport::MemorySlots> memory = memorySlots(argc, argv);
    ownMounts();  // while the process has one thread
    // Then the temporary folder: every folder below, the homes included, is made in it.
    ProcessTempFolder temp;
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QTemporaryDir home;
    if (!home.isValid()) return 2;
    useHome(home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(false);

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new HomePerTest(home.path().toUtf8()));
    listeners.Append(new NoErrorLeftPending);
    auto* limit = new TestLimit(testLimitSeconds());
    listeners.Append(limit);  // the listeners own it
    const int result = RUN_ALL_TESTS();
    limit->armForExit();
    // As the program's end: jobs a test left under way on the workers kept for the process
    // end before the application and the statics go.
    Program::endWorkers();
    if (result != 0) temp.keepWhenNotEmpty();  // what a failing test kept for a look
    return result;
}
