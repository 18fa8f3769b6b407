// Files dropped on the main window of the program as main() builds it: a drop that comes while
// the import of an earlier drop still runs is imported too, after it, with its own question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "controls/Timer.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "support/SentDrop.h"
#include "support/ShownProgram.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

namespace {

// The main window's drop-import countdown.
constexpr unsigned long kCountdownMs = 200;
// More than the import makes in one turn of the event loop, so that the first import still
// has turns to come while the second drop's question is answered.
constexpr int kFirstDropFiles = 25;

// Drops the files on the window as a file manager hands them over.
void dropFiles(QWidget& window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    EXPECT_TRUE(sendDrop(window, data)) << "the window takes the drag as it enters";
}

// Runs `step` from the event loop each time `target` is shown (the first time only, with
// `once`).
struct OnShow final : QObject {
    OnShow(QWidget& target, std::function<void()> step, bool once)
        : target(target), step(std::move(step)), once(once) {
        target.installEventFilter(this);
    }
    ~OnShow() override { target.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && (!once || shown == 0)) {
            ++shown;
            QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
        }
        return false;
    }
    QWidget& target;
    std::function<void()> step;
    bool once;
    int shown = 0;
};

class DroppedFilesProgram : public ShownProgram {
  protected:
    QString mp3(const QString& name) {
        const QString fixture = QDir(QStringLiteral(KELVARA_FIXTURES_DIR))
                                    .filePath(QStringLiteral("tags/eyed3_v24.mp3"));
        const QString path = media_.filePath(name);
        EXPECT_TRUE(QFile::copy(fixture, path));
        return path;
    }
    int inLibrary(const QStringList& paths) {
        const zuDb& db = zuDbMod::zuData();
        int found = 0;
        for (std::int64_t r = 1; r <= db.recordCount(); ++r)
            for (const QString& path : paths)
                if (db.filename(r, 0) == QFileInfo(path).fileName()) ++found;
        return found;
    }
    QTemporaryDir media_;
};

}  // namespace

// The second drop lands as the first drop's import shows its progress, and its countdown ends
// while that import runs (the main thread is busy past it, as a large import keeps it); the
// second drop waits for that import's end without a question, and is then asked for and
// imported.
TEST_F(DroppedFilesProgram, ADropDuringTheImportOfAnEarlierDropIsImportedAfterIt) {
    FormImport& import = FormImport::attach(*window_);
    DroppedFileImport& dropped = FormDrops::attach(*window_).droppedFiles();
    QStringList first;
    for (int n = 1; n <= kFirstDropFiles; ++n)
        first << mp3(QStringLiteral("First Drop %1.mp3").arg(n));
    const QStringList second{mp3(QStringLiteral("Second Drop.mp3"))};

    // The operator: Import for the drop question, as soon as it shows; Return for the
    // summary and any other question. Each question notes how much of the first drop the
    // library held when it came.
    ImportWindow& question = import.importWindow();
    QList<int> firstDropHeldAtQuestion;
    OnShow answer(
        question,
        [&] {
            firstDropHeldAtQuestion << inLibrary(first);
            ThemedButtons::click(question.DragDialogOK());
        },
        false);
    QTimer others;
    QObject::connect(&others, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &question) QTest::keyClick(modal, Qt::Key_Return);
    });
    others.start(20);

    int endsDuringTheRun = 0;
    QObject::connect(window_->DropImportTimer(), &Timer::Action,
                     [&] { endsDuringTheRun += dropped.processing() ? 1 : 0; });
    bool droppedDuringTheRun = false;
    OnShow secondDrop(
        import.progressWindow(),
        [&] {
            droppedDuringTheRun = dropped.processing() && inLibrary(first) == 0;
            dropFiles(*window_, second);
            QThread::msleep(2 * kCountdownMs);
        },
        true);

    dropFiles(*window_, first);
    ASSERT_TRUE(waitUntil([&] { return secondDrop.shown == 1; }, 20000));
    ASSERT_TRUE(waitUntil(
        [&] { return inLibrary(first) + inLibrary(second) == kFirstDropFiles + 1; }, 30000))
        << "first drop: " << inLibrary(first) << ", second: " << inLibrary(second);
    ASSERT_TRUE(waitUntil([&] { return !dropped.processing(); }));
    EXPECT_TRUE(droppedDuringTheRun);
    EXPECT_GE(endsDuringTheRun, 1) << "the second drop's countdown ended during the first import";
    EXPECT_EQ(answer.shown, 2) << "one question for each drop";
    EXPECT_EQ(firstDropHeldAtQuestion, (QList<int>{0, kFirstDropFiles}))
        << "the second drop is asked for once the first drop's import has ended";
    EXPECT_EQ(zuDbMod::zuData().recordCount(), kFirstDropFiles + 1);
    EXPECT_TRUE(window_->DropFolderItemsList.isEmpty());
}
