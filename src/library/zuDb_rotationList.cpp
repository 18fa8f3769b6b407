// The rotation settings window's list: filled from a rotation, stored back after editing.
#include <QCoreApplication>
#include <QThread>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "library/RotationListModel.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDb.h"

// Moves one category's rotation between the rotation table and the settings window's list. In the
// table a category is a column: slot 1 holds the pointer, the slots from 2 on hold record numbers,
// and a zero ends them. Filling runs on the main thread and stops early unless the window shows
// the named category. Storing writes the pointer, the rows and a new end mark, then marks the
// library as changed.
void zuDb::shoeboxRotationList(const QString& name) {
    catchAll("zuDb.shoeboxRotationList", [&] {
        const auto* app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread()) {
            // Never touch the window from a thread, not even to read which category it
            // shows: run again on the main thread.
            auto again = [this, name] { shoeboxRotationList(name); };
            Seam<LibraryHost>::get().postToMain(again);
            return;
        }
        RotationListModel* list = Seam<SchedulerCategoryUi>::get().rotationWindow();
        if (!list || list->rotationCatShown.compare(name, Qt::CaseInsensitive) != 0) return;
        list->deleteAllRows();
        list->cuepos = 0;
        const Index c = shoeboxGetCategoryRecord(name);
        if (c == 0) {
            const QString text = QStringLiteral("The category \u201C") + name +
                                 QStringLiteral("\u201D does not exist.");
            Seam<LibraryHost>::get().messageBox(text);
            return;
        }
        const int col = static_cast<int>(c);
        // A zero pointer means the column is not built yet, so this call builds it and returns
        // without adding rows itself.
        if (shoebox(1, col) == 0) {
            shoeboxLoad(c);
            return;
        }
        for (Index p = 2;; ++p) {
            const std::int64_t r = shoebox(p, col);
            if (r == 0) break;
            list->addRow(title(r, 0), artistFull(r, 0), QString::number(r));
        }
        std::int64_t pointer = shoebox(1, col);
        // Ten rows fill slots 2 to 11. Pointer 11 is then the last entry, the next draw starts
        // over, and the mark goes to 1. Pointer 7 stays 7 and scrolls to row 2.
        if (pointer > list->rowCount()) pointer = 1;
        list->cuepos = static_cast<int>(pointer);
        if (pointer > 5) list->scrollTo(static_cast<int>(pointer) - 5);
        list->redraw();
    });
}

void zuDb::shoeBoxRotationUpdate(const QString& name, Index nextRow) {
    catchAll("zuDb.shoeBoxRotationUpdate", [&] {
        const RotationListModel* list = Seam<SchedulerCategoryUi>::get().rotationWindow();
        if (!list) return;
        const Index c = shoeboxGetCategoryRecord(name);
        if (c == 0) return;
        const int col = static_cast<int>(c);
        // A draw takes the slot after the pointer, so nextRow 1 makes the first row the next
        // track.
        shoebox(1, col, nextRow);
        const int rows = list->rowCount();
        for (int r = 0; r < rows; ++r) {
            bool ok = false;
            const std::int64_t v = list->cell(r, 2).toLongLong(&ok);
            shoebox(r + 2, col, ok ? v : 0);
        }
        // Cuts off what a longer rotation left behind: three rows fill slots 2 to 4 and slot 5
        // becomes the end.
        shoebox(rows + 2, col, 0);
        libraryChanged(true);
    });
}
