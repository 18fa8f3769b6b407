// Drops on the category browser of the program as main() builds it: tracks dragged from the
// library list, with the list's other selected rows, get the target category; a location
// that gives no track stops the drop with a word to the operator; "All Categories" and the
// space below the rows take nothing; a drop that changed tracks blinks its row; the tag
// writes a drop queued go with the program when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"

namespace {

struct AlertDouble : encodedecode::AlertServiceDefaults {
    QStringList shown;
    void dialog(const QString& message) override { shown.append(message); }
};

class CategoryDropWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data.isValid());
        programopening::useDataFolder(data);
        window = programopening::openAndShow(*program);
        ASSERT_NE(window, nullptr);
        window->adminmode = true;
        zuDb& db = zuDbMod::zuData();
        db.addCategory(QStringLiteral("Jazz/Pop/Rock"));
        for (const char* title : {"One", "Two", "Three"}) {
            const auto record = db.newRecord();
            db.title(record, 0, QString::fromUtf8(title));
            db.categories(record, 0, QStringLiteral("Pop"));
            db.filepath(record, 0, data.filePath(QString::fromUtf8(title) + ".mp3"));
            records.push_back(record);
        }
        browser = window->CatBrowser;
        ASSERT_NE(browser, nullptr);
        // The Categories button shows the browser in the left pane.
        window->currentView = QStringLiteral("Library");
        emit window->browseCategories()->MouseUp();
        browser->buildCatList();
        browser->resize(180, 391);
        browser->catList()->doItemsLayout();
    }

    int rowOf(const QString& name) {
        ZuListBox* list = browser->catList();
        for (int r = 0; r < list->RowCount(); ++r)
            if (list->Cell(r, 0) == name) return r;
        return -1;
    }

    // Drags `data` over the list at `row` (-1: below the rows) and drops it there.
    void dropOn(int row, const QMimeData& data, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        ZuListBox* list = browser->catList();
        const QPoint at = row >= 0 ? list->visualRect(list->model()->index(row, 0)).center()
                                   : QPoint(10, list->viewport()->height() / 2 + 150);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, &data,
                              Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, &data,
                            Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, &data,
                        Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &drop);
    }

    QString categoriesOf(std::int64_t record) { return zuDbMod::zuData().categories(record, 0); }

    QTemporaryDir data;
    std::optional<Program> program{std::in_place};
    form1* window = nullptr;
    CatBrowserControl* browser = nullptr;
    std::vector<std::int64_t> records;
    AlertDouble alerts;
};

TEST_F(CategoryDropWindow, TheDraggedTrackAndTheSelectedRowsGetTheCategory) {
    ScopedSeam<encodedecode::AlertService> alertSeam(&alerts);
    ZuList* library = window->cLibrary()->list();
    library->deleteAllRows(false);
    for (const auto record : records) library->addRow(record, false);
    library->setSelected(1, true);
    library->setSelected(2, true);
    window->multiSelectList = library;
    zuDbMod::zuData().libraryChanged(false);

    const auto dragged = ZuListDrag::rowData(QStringLiteral("song"), records[0]);
    dropOn(rowOf("Rock"), *dragged);
    EXPECT_EQ(categoriesOf(records[0]), "Pop/Rock");
    EXPECT_EQ(categoriesOf(records[1]), "Pop/Rock");
    EXPECT_EQ(categoriesOf(records[2]), "Pop");
    EXPECT_TRUE(zuDbMod::zuData().libraryChanged());
    EXPECT_TRUE(browser->flashing());
    EXPECT_TRUE(alerts.shown.isEmpty());

    // Option makes it the only category.
    window->multiSelectList = nullptr;
    const auto third = ZuListDrag::rowData(QStringLiteral("song"), records[2]);
    dropOn(rowOf("Jazz"), *third, Qt::AltModifier);
    EXPECT_EQ(categoriesOf(records[2]), "Jazz");
}

// A program closed without its event loop's end (as a test closes it) takes the library and
// the tag writes a drop queued with it: left open, the library wrote them when the process's
// statics were destroyed at its exit, and that exit crashed.
TEST_F(CategoryDropWindow, AProgramClosedAfterADropLeavesNoLibraryToTheExit) {
    ScopedSeam<encodedecode::AlertService> alertSeam(&alerts);
    window->multiSelectList = nullptr;
    const auto dragged = ZuListDrag::rowData(QStringLiteral("song"), records[0]);
    dropOn(rowOf("Rock"), *dragged);
    ASSERT_EQ(categoriesOf(records[0]), "Pop/Rock");

    program.reset();
    EXPECT_FALSE(zuDbMod::hasZuData());
}

TEST_F(CategoryDropWindow, RowsThatAreNoTargetAndMissingFilesChangeNothing) {
    ScopedSeam<encodedecode::AlertService> alertSeam(&alerts);
    window->multiSelectList = nullptr;
    const auto dragged = ZuListDrag::rowData(QStringLiteral("song"), records[0]);
    dropOn(0, *dragged);  // "All Categories"
    EXPECT_EQ(browser->overRow(), -1);
    dropOn(-1, *dragged);  // below the last row
    EXPECT_EQ(categoriesOf(records[0]), "Pop");
    EXPECT_FALSE(browser->flashing());

    // A location that is no file stops the whole drop, the track carried with it too.
    QMimeData gone;
    gone.setData(ZuListDrag::mimeType(QStringLiteral("song")), QByteArray::number(records[1]));
    gone.setUrls({QUrl::fromLocalFile(data.filePath(QStringLiteral("Gone Song.mp3")))});
    dropOn(rowOf("Rock"), gone);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0], "Could not find the file “Gone Song.mp3”.");
    EXPECT_EQ(categoriesOf(records[1]), "Pop");
    EXPECT_EQ(browser->overRow(), -1);
}

}  // namespace
