// Cue memories: five positions per track (hundredths of a second, 0 = empty) kept in the
// library record and copied into the media file (setting 53 of the file), recalled, stored
// and deleted through the deck's five memory buttons and its mode button "Mem" / "Set" /
// "Del". A store or a delete is one action: the mode returns to "Mem" after every click.
#include <cmath>

#include "core/CatchAll.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {

constexpr int kMemories = 5;
// The media file's setting that holds the memory text.
constexpr std::int64_t kMemoryTextId = 53;
const QString kRecall = QStringLiteral("Mem");
const QString kSet = QStringLiteral("Set");
const QString kDelete = QStringLiteral("Del");

using Look = decks::CueMemoryButton::Look;

}  // namespace

decks::CueMemoryButton& Controler::memButton(int index) {
    std::unique_ptr<decks::CueMemoryButton>& b = memButtons_.at(std::size_t(index));
    if (!b) b = std::make_unique<decks::MemButtsMemory>(*mem(index));
    return *b;
}

void Controler::loc_click(int index) {
    catchAll("Controler.loc_click", [&] {
        if (dbRecord() < 1) return;
        decks::CueMemoryButton& b = memButton(index);
        const Look look = b.look();
        if (look == Look::Stored && memSet->Caption() == kRecall) {
            CueMark = double(zuDbMod::zuData().mixMemory(dbRecord(), index, 0)) / 100;
            if (playbutt->value())
                playFromCueMark();
            else
                host().pauseAtSample(CueMark, Channel);
            updateTimeDraw(CueMark, false);
        } else if (look == Look::SetTarget || look == Look::Stored) {
            mem_click(index, 1);
            b.ModeOn();
        } else if (look == Look::DeleteTarget) {
            mem_click(index, 0);
            b.ModeOff();
        }
        memSet->setCaption(kRecall);
        memSet->setValue(false);
        for (int i = 0; i < kMemories; ++i) memButton(i).ModeOriginal();
    });
}

void Controler::mem_click(int index, int store) {
    catchAll("Controler.mem_click", [&] {
        const std::int64_t record = dbRecord();
        if (record < 1) return;
        MemMark = store != 0 ? player()->HeardPosition() : 0;
        zuDb& db = zuDbMod::zuData();
        // Truncated, as the stored memories always were: 12.345 s is 1234.
        db.mixMemory(record, index, 0, static_cast<std::int64_t>(std::trunc(MemMark * 100)));
        db.libraryChanged(true);
        memButton(index).ModeOn();
        // The file always receives the complete set, "v|v|v|v|v|".
        const QFileInfo file = db.getSongFile(record, 0, false);
        if (file.exists())
            encodedecode::resWrite(db.mixMemoryExportAll(record, 0), kMemoryTextId, file, true);
    });
}

void Controler::memMode_click() {
    catchAll("Controler.memMode_click", [this] {
        const QString mode = memSet->Caption();
        if (mode == kRecall) {
            memSet->setCaption(kSet);
            memSet->setValue(true);
            for (int i = 0; i < kMemories; ++i) memButton(i).ModeSet();
        } else if (mode == kSet) {
            memSet->setCaption(kDelete);
            for (int i = 0; i < kMemories; ++i) memButton(i).ModeDel();
        } else if (mode == kDelete) {
            memSet->setCaption(kRecall);
            memSet->setValue(false);
            for (int i = 0; i < kMemories; ++i) memButton(i).ModeOriginal();
        }
    });
}

void Controler::showRecordMemories() {
    catchAll("Controler.showRecordMemories", [this] {
        const std::int64_t record = dbRecord();
        for (int i = 0; i < kMemories; ++i) {
            const bool stored = record >= 1 && zuDbMod::zuData().mixMemory(record, i, 0) != 0;
            if (stored)
                memButton(i).ModeOn();
            else
                memButton(i).ModeOff();
        }
        memSet->setCaption(kRecall);
        memSet->setValue(false);
    });
}

bool Controler::mem_MouseDown(int index) {
    loc_click(index);
    return true;
}

bool Controler::memSet_MouseDown() {
    memMode_click();
    return true;
}
