// The web dialog's window on Qt WebEngine (offscreen): hidden until its page has loaded, then
// titled by the page; a link to the guide's next page loads inside, a link to another site
// goes to the desktop's browser and the window stays on its page; Edit > Clear deletes the
// selection and leaves the clipboard alone; File > Close Window ends it.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>

#include "MenuFixture.h"
#include "app/ReviewWindow.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "support/WaitUntil.h"
#include "support/WebEngineUnderAsan.h"
#include "tools/ProductSite.h"

namespace {

void writePage(const QString& path, const QByteArray& html) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
}

TEST(ReviewWindow, ShowsLoadedGuideAndKeepsForeignLinksOutside) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.html"));
    writePage(index, "<html><head><title>Guide</title></head><body>one</body></html>");
    writePage(dir.filePath(QStringLiteral("two.html")),
              "<html><head><title>Chapter Two</title></head><body>two</body></html>");
    QList<QUrl> outside;
    productsite::setPageOpenerForTesting([&outside](const QUrl& page) { outside << page; });
    const auto unsetOpener = qScopeGuard([] { productsite::setPageOpenerForTesting({}); });

    Review::ShowWebDialog(index);
    ReviewWindow* window = ReviewWindow::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->initialURL(), QUrl::fromLocalFile(index).toString());
    EXPECT_FALSE(window->isVisible());  // until the page has loaded
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }, 30000));
    EXPECT_TRUE(waitUntil([&] { return window->windowTitle() == QLatin1String("Guide"); }));
    EXPECT_EQ(window->size(), QSize(640, 524));

    QWebEnginePage* page = window->HTMLViewer1()->page();
    page->runJavaScript(QStringLiteral("location.href = 'https://elsewhere.example.com/x';"));
    ASSERT_TRUE(waitUntil([&] { return !outside.isEmpty(); }));
    EXPECT_EQ(outside.first(), QUrl(QStringLiteral("https://elsewhere.example.com/x")));
    page->runJavaScript(QStringLiteral("location.href = 'two.html';"));
    EXPECT_TRUE(waitUntil([&] { return window->windowTitle() == QLatin1String("Chapter Two"); }));
    EXPECT_EQ(outside.size(), 1);

    // A second call reuses the one window.
    Review::ShowWebDialog(index);
    EXPECT_EQ(ReviewWindow::instance(), window);

    // The window's File > Close Window ends it.
    EXPECT_TRUE(Menu::instance().commands().dispatchTo(window, QStringLiteral("FileCloseWindow")));
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ReviewWindow::instance() == nullptr;
    }));
}

// The page's result of a script, waited for.
QVariant evaluated(QWebEnginePage& page, const QString& script) {
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done; }, 30000)) << script.toStdString();
    return result;
}

// Edit > Clear deletes the selected text of the page's field and leaves the operator's
// clipboard as it was; with no text selected it deletes nothing.
TEST(ReviewWindow, ClearDeletesTheSelectionWithoutTouchingTheClipboard) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.html"));
    writePage(index,
              "<html><head><title>Form</title></head><body>"
              "<textarea id=\"t\">keep this away</textarea></body></html>");
    Review::ShowWebDialog(index);
    ReviewWindow* window = ReviewWindow::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }, 30000));
    QWebEnginePage& page = *window->HTMLViewer1()->page();
    QGuiApplication::clipboard()->setText(QStringLiteral("the operator's own"));
    const auto clearWith = [&](int from, int to) {
        evaluated(page, QStringLiteral("var t = document.getElementById('t'); t.focus();"
                                       "t.setSelectionRange(%1, %2); t.selectionEnd")
                            .arg(from)
                            .arg(to));
        EXPECT_TRUE(Menu::instance().commands().dispatchTo(window, QStringLiteral("EditClear")));
        // Scripts run in turn: this one reads the field after the Clear.
        return evaluated(page, QStringLiteral("document.getElementById('t').value")).toString();
    };
    EXPECT_EQ(clearWith(5, 10), QStringLiteral("keep away"));
    EXPECT_EQ(clearWith(4, 4), QStringLiteral("keep away")) << "a caret alone deletes nothing";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the operator's own"));
    window->close();
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ReviewWindow::instance() == nullptr;
    }));
}

// The guide's dialog has its own size, centred on the main screen.
TEST(ReviewWindow, TheGuideOpensInAWindowOfItsSizeCentredOnTheMainScreen) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.html"));
    writePage(index, "<html><head><title>Guide</title></head><body>one</body></html>");
    Review::ShowWebDialog(index, QSize(800, 770));
    ReviewWindow* window = ReviewWindow::instance();
    ASSERT_NE(window, nullptr);
    // 800 by 770, narrower where the screen is (the offscreen screen is 800 wide).
    EXPECT_EQ(window->height(), 770);
    EXPECT_GT(window->width(), 640);
    EXPECT_LE(window->width(), 800);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_LE(
        std::abs(window->frameGeometry().center().x() - screen->availableGeometry().center().x()),
        2);
    window->close();
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ReviewWindow::instance() == nullptr;
    }));
}

// File > Quit while the web dialog is open closes the dialog alone; the next Quit closes
// the main window (which runs the quit sequence).
TEST(ReviewWindow, QuitClosesAnOpenWebDialogFirst) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.html"));
    writePage(index, "<html><head><title>Guide</title></head><body>one</body></html>");
    Menu menu;
    ApplicationAddMenuHandlers(menu);
    QWidget mainWindow;
    MainWindowDouble main;
    main.shown = &mainWindow;
    ScopedSeam<MenuMainWindow> mainSeam{&main};
    mainWindow.show();
    const auto quit = [&menu] {
        menu.enableItems();
        QAction* item = menu.item(QStringLiteral("FileQuit"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
    };

    Review::ShowWebDialog(index);
    ASSERT_NE(ReviewWindow::instance(), nullptr);
    // The dialog shows once its page has loaded.
    ASSERT_TRUE(waitUntil([] { return ReviewWindow::instance()->isVisible(); }, 30000));
    quit();
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ReviewWindow::instance() == nullptr;
    }));
    EXPECT_TRUE(mainWindow.isVisible());
    quit();
    EXPECT_FALSE(mainWindow.isVisible());
}

}  // namespace
