// The button states on the program as main() builds it, brought up to date by the window's
// own roads (a click on a list row): with the ambient video playlist in the right pane its
// rows decide Clear, Random and Save; and while the track editor is open, a new selection
// leaves the preview on the track it edits.
#include <QAction>
#include <QDialog>
#include <QTimer>

#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "editor/edit1.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "support/WindowInFront.h"

namespace {

class ButtonStatesProgram : public TonesProgram {
  protected:
    bool choose(const char* name) {
        EXPECT_TRUE(enableMenuItemsInFront(w));
        QAction* item = Menu::instance().item(QString::fromLatin1(name));
        if (!item || !item->isEnabled()) return false;
        item->trigger();
        return true;
    }
};

TEST_F(ButtonStatesProgram, TheAmbientPlaylistsRowsDecideClearRandomAndSave) {
    RightPaneViews::of(*w).AmbientView(false);
    ASSERT_EQ(w->currentViewRight, QStringLiteral("ambient"));
    const QWidget* const buttons[] = {w->clearpl(), w->randomButt(), w->save()};
    // A click on the window's background brings the buttons up to date: no ambient rows.
    QWidget* frame = w->designFrame();
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, frame->height() / 2));
    settle();
    for (const QWidget* button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // With rows, a click on one of them.
    ASSERT_TRUE(showAmbientRows());
    clickAmbientRow(1);
    for (const QWidget* button : buttons)
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(ButtonStatesProgram, WithTheEditorOpenTheSelectionLeavesThePreviewAlone) {
    w->adminmode = true;
    focus(library);
    clickRow(library, 1);
    const std::int64_t edited = w->currentSelectedRecord;
    ASSERT_GT(edited, 0);
    ASSERT_TRUE(choose("FilePreview"));
    ASSERT_TRUE(waitUntil([&] { return w->eplay > 0; }, 30000));
    ASSERT_EQ(w->previewRecord, edited);
    // While the (modal) editor is open the selection moves on in the library list, as a
    // controller's list keys move it; then the editor closes.
    FormEditor* editor = FormEditor::of(*w);
    ASSERT_NE(editor, nullptr);
    std::int64_t selected = 0, previewed = 0;
    QTimer whileOpen;
    QObject::connect(&whileOpen, &QTimer::timeout, [&] {
        if (!editor->editorOpen()) return;
        whileOpen.stop();
        QTest::keyClick(library, Qt::Key_Down);
        QTest::keyClick(library, Qt::Key_Down);
        selected = w->currentSelectedRecord;
        previewed = w->previewRecord;
        editor->editor().done(QDialog::Rejected);
    });
    whileOpen.start(20);
    ASSERT_TRUE(choose("FileEdit"));  // returns once the editor has closed
    ASSERT_NE(selected, 0) << "the editor never opened";
    ASSERT_NE(selected, edited);
    EXPECT_EQ(previewed, edited) << "the preview moved to the new selection";
}

}  // namespace
