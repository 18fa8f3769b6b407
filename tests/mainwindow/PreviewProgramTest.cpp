// The preview on the program as main() builds it: where the preview button sends it (the cue
// output, the program output while Alt is held at the click).
#include "TonesProgram.h"
#include "controls/ZuButton.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/AVEngine.h"
#include "playback/QTAudioPlayer.h"

namespace {

class PreviewProgram : public TonesProgram {
  protected:
    // The vertical middle of a row slot of a list, or -1 when the slot is not drawn.
    static int rowMiddle(ZuList* list, int slot) {
        int first = -1, last = -1;
        for (int y = 0; y < list->height(); ++y) {
            if (list->slotAt(y) != slot) continue;
            if (first < 0) first = y;
            last = y;
        }
        return first < 0 ? -1 : (first + last) / 2;
    }
    static void clickRow(ZuList* list, int slot) {
        const int y = rowMiddle(list, slot);
        ASSERT_GE(y, 0) << "no row " << slot << " in view";
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(40, y));
        settle();
    }
    // The preview button clicked as Qt delivers the click, with `mods` held.
    void clickPreviewButton(Qt::KeyboardModifiers mods) {
        QWidget* button = w->previewbutt();
        QTest::mousePress(button, Qt::LeftButton, mods, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, mods, button->rect().center());
        settle();
        releaseModifiers();
    }
    // The role the preview player was last routed to, by the engine that plays it.
    static QString previewRole() {
        const MyPlayer* player = avengine::host().player(5);
        if (const auto* audio = dynamic_cast<const AUPlayer*>(player))
            return audio->lastOutputRole();
        if (const auto* movie = dynamic_cast<const QTAudioPlayer*>(player))
            return movie->outputDeviceName;
        if (const auto* av = dynamic_cast<const AVAudioPlayer*>(player))
            return av->outputDeviceName;
        return QStringLiteral("(an engine that keeps no role)");
    }
};

TEST_F(PreviewProgram, AltHeldAtTheClickSendsThePreviewToTheProgramOutput) {
    focus(library);
    clickRow(library, 1);
    ASSERT_GT(w->currentSelectedRecord, 0);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
        const char* role;
    };
    for (const Case& c :
         {Case{"a plain click", {}, "outCue"}, Case{"Alt held", Qt::AltModifier, "outPlay"},
          Case{"a plain click after Alt", {}, "outCue"}}) {
        SCOPED_TRACE(c.name);
        clickPreviewButton(c.mods);
        ASSERT_TRUE(waitUntil([&] { return w->eplay > 0; }, 10000)) << "eplay " << w->eplay;
        EXPECT_EQ(previewRole(), QLatin1String(c.role));
        clickPreviewButton({});  // stops it
        ASSERT_TRUE(waitUntil([&] { return w->eplay == 0; }, 5000)) << "eplay " << w->eplay;
    }
}

}  // namespace
