// The words a new user reads, in the windows as the program builds them under a real X server
// with a window manager, at the desktop's default font: the decks' three track lines keep
// their letters inside their boxes (no clipped tops), the captions of the transport row and
// the command columns and the decks' drawn buttons stay inside their buttons, the About box has a
// title and its two buttons' captions fit, the Help menu lists Check for Updates once, and the log
// window opens at its designed size, its columns at their designed widths, with a separator line in
// its pop-up, and a day's play with every field filled reads whole in every column and heading;
// MIDI Control Settings shows every function's name whole; the folder view's caption stands
// clear of its search field and its close box brings the library back; the Import window's
// category pop-up shows its rows whole, and the play history's Date column holds a date; the
// default-segue box's two lines ("No Custom" over "Segue Set", "Auto Trimmed") lie whole in
// their boxes, the log's pop-up shows a range of days whole, and the Scheduler page's
// category list shows its headings whole. Every label, button, check box and tab of the track
// editor's pages, of each page of the preferences and of the dialogs (Log Merge refusing a
// log without a date, the serial break trigger, the text cleaner, the event editor's
// questions, the category windows and the library tools among them) and of the Network window,
// its web command server listening without a command token, shows its text whole.
// Pictures of each step go to $KELVARA_SHOT_DIR (else the working folder) for a person. Run by
// run_drag.sh --wm; exit status 0 when every check holds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "categories/CategorySettings.h"
#include "categories/NameDialog.h"
#include "categories/RemoveCat1.h"
#include "categories/cat1.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuButton.h"
#include "controls/ZuFilePathTextField.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuPushButtonV2.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/ZuTextScroll.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "decks/BPMtap.h"
#include "decks/Controler.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "editor/edit1.h"
#include "events/editor/AdjustVolumeDialog.h"
#include "events/editor/ImportActionDialog.h"
#include "events/editor/InsertTrackDialog.h"
#include "events/editor/InsertUrlDialog.h"
#include "events/editor/OnOffActionDialog.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportWindow.h"
#include "library/zuDbMod.h"
#include "logging/history/PlayHistory.h"
#include "logging/logmerge/logMerge.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/LogRangeDialog.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/reports/LogSaveDialog.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/requests/DisplayNote.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/setKey.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "platform/text/DeliveredKeyText.h"
#include "preferences/PreferencesWindow.h"
#include "support/StoredSetting.h"
#include "support/WebCommandAnswer.h"
#include "tools/HideButtonsDialog.h"
#include "tools/Splash1.h"
#include "tools/cleaner/TextCleaner.h"
#include "tools/folderview/folderViewControl.h"
#include "tools/help1.h"
#include "tools/libtools/FileRenamer.h"
#include "tools/libtools/ScanForDupesDialog.h"
#include "tools/print/PrintListBox.h"
#include "tools/print/PrintOptions.h"
#include "tools/selectTimeDate.h"
#include "tools/tagimport/tagImport.h"
#include "tools/useFilenameFormat.h"
#include "tools/waitSheet.h"
#include "xvfb/PaneSwitch.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/TextFit.h"
#include "xvfb/WindowKeys.h"

namespace {

using xdriver::pause;
using xdriver::waitFor;

// A check said on the output; a failed one with what the program showed then.
void check(bool ok, const QString& what) { probesteps::check(ok, what); }

void shot(const char* name) {
    const QString folder = qEnvironmentVariable("KELVARA_SHOT_DIR", QDir::currentPath());
    QDir().mkpath(folder);
    xdriver::screenshot(QDir(folder).filePath(QString::fromLatin1(name)));
}

// Two tones of one album, played once each: the decks' information line reads
// "Test Tones | 1 play".
void writeLibrary() {
    probeprogram::writeToneLibrary({{440, 30}, {660, 30}},
                                   [](zuDb& db, std::int64_t r, std::size_t i) {
                                       db.album(r, 0, QStringLiteral("Test Tones"));
                                       db.playcount(r, 0, QStringLiteral("1"));
                                       // The second tone is a pad of the Hot Keys window.
                                       if (i == 1)
                                           db.categories(r, 0, QStringLiteral("Sound Effects"));
                                   });
}

// A click of the left button in the middle of a widget, as a person makes it.
void clickOn(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdriver::xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                      "sleep", "0.3", "click", "1"});
}

// A line's letters as drawn: the ink of its text from its baseline lies within the line's box.
void checkTrackLine(const ZuTextScroll* line, const QString& name) {
    const QFont font = line->labelFont();
    const QRect ink =
        QFontMetrics(font).tightBoundingRect(line->text()).translated(0, line->textHeight);
    check(ink.top() >= 0 && ink.bottom() < line->height(),
          QStringLiteral("%1 \"%2\": letters from row %3 to %4 of a box %5 high (font %6 px)")
              .arg(name, line->text())
              .arg(ink.top())
              .arg(ink.bottom())
              .arg(line->height())
              .arg(QFontInfo(font).pixelSize()));
}

// Whether any pixel of the column between two rows of the picture is drawn.
bool inked(const QImage& picture, int x, int fromY, int toY) {
    for (int y = std::max(fromY, 0); y < std::min(toY, picture.height()); ++y)
        if (qAlpha(picture.pixel(x, y)) > 40) return true;
    return false;
}

// A button's caption, as its picture holds it, stays clear of the button's edges: a caption
// under the icon leaves both side columns of the lower part empty, a caption beside it the
// column at its far end.
void checkButtonCaption(ZuButtonMod::ZuButton* button) {
    button->grab();  // paints it, so that its picture is built for its caption and size
    const QImage& picture = button->iconCache();
    if (picture.isNull()) return;
    const int w2 = picture.width(), h2 = picture.height();
    const QString align = button->alignment(w2, h2);
    bool cut = false;
    if (align.startsWith(QLatin1String("right")))
        cut = inked(picture, w2 - 1, 0, h2);
    else if (align.startsWith(QLatin1String("left")))
        cut = inked(picture, 0, 0, h2);
    else
        cut = inked(picture, 0, h2 * 6 / 10, h2) || inked(picture, w2 - 1, h2 * 6 / 10, h2);
    check(!cut, QStringLiteral("the caption \"%1\" of %2 (%3 x %4) inside its button")
                    .arg(button->Caption(), button->objectName())
                    .arg(button->width())
                    .arg(button->height()));
}

// The platform button's caption fits the room its style leaves inside the button.
void checkPushButton(ZuPushButton* button) {
    button->open();
    QPushButton* shown = button->b2();
    QStyleOptionButton option;
    option.initFrom(shown);
    option.text = shown->text();
    const QRect room =
        shown->style()->subElementRect(QStyle::SE_PushButtonContents, &option, shown);
    const int needed = QFontMetrics(shown->font()).horizontalAdvance(shown->text());
    check(needed <= room.width(), QStringLiteral("\"%1\" needs %2 px of the %3 inside its button")
                                      .arg(shown->text())
                                      .arg(needed)
                                      .arg(room.width()));
}

// Both tones queued and the playlist started by its button: one deck plays the first, the
// other has the second cued.
void checkTheDecks(form1& w) {
    w.addAll_click();
    const auto shows = [](Controler* deck) {
        return deck->trackAlbum->text().contains(QStringLiteral("Test Tones"));
    };
    waitFor([&] { return shows(w.ControllerLeft) || shows(w.ControllerRight); }, 15000);
    clickOn(w.play());
    const bool loaded =
        waitFor([&] { return shows(w.ControllerLeft) && shows(w.ControllerRight); }, 15000);
    check(loaded, QStringLiteral("both decks show a track"));
    pause(1000);
    shot("text-fits-main.png");
    for (Controler* deck : {w.ControllerLeft, w.ControllerRight}) {
        const QString side =
            deck == w.ControllerLeft ? QStringLiteral("left") : QStringLiteral("right");
        for (ZuTextScroll* line : {deck->trackTitle, deck->trackArtist, deck->trackAlbum}) {
            line->grab();  // measured at its paint
            if (!line->text().isEmpty()) checkTrackLine(line, side + QStringLiteral(" deck line"));
        }
    }
}

// A drawn push button shows its whole caption, not one cut behind "...".
void checkDrawnPushButton(ZuPushButton* button) {
    const QString drawn = button->b1()->fittedCaption();
    check(drawn == button->Caption(),
          QStringLiteral("the drawn button \"%1\" (%2 x %3) shows \"%4\"")
              .arg(button->Caption())
              .arg(button->width())
              .arg(button->height())
              .arg(drawn));
}

void checkTheButtons(form1& w) {
    for (ZuButtonMod::ZuButton* button : w.findChildren<ZuButtonMod::ZuButton*>())
        if (button->drawCaption && !button->Caption().isEmpty() && button->isVisibleTo(&w))
            checkButtonCaption(button);
    for (ZuPushButton* button : w.findChildren<ZuPushButton*>())
        if (button->showsDrawn() && !button->Caption().isEmpty() && button->isVisibleTo(&w))
            checkDrawnPushButton(button);
    checkButtonCaption(w.PL_rew());  // the cue position's split button, also while hidden
}

void checkTheHelpMenu() {
    QStringList shown;
    for (const QAction* action : Menu::instance().menu(QStringLiteral("myHelpMenu"))->actions())
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    check(shown.count(QStringLiteral("Check for Updates...")) == 1,
          QStringLiteral("the Help menu lists Check for Updates once: ") + shown.join(u'|'));
}

void checkTheAboutBox() {
    Menu::instance().enableItems();
    Menu::instance().item(QStringLiteral("AppleAboutKelvara"))->trigger();
    Splash1& box = Splash1::instance();
    waitFor([&] { return box.isVisible() && box.Footer()->isVisible(); }, 30000);
    check(box.windowTitle() == QStringLiteral("  "),
          QStringLiteral("the About box's window is titled \"%1\"").arg(box.windowTitle()));
    pause(800);
    shot("text-fits-about.png");
    checkPushButton(box.Updates());
    checkPushButton(box.Guide());
    box.hideMe();
    waitFor([&] { return !box.isVisible(); }, 30000);
}

// A play of 29 December at 22:50:48 with every field filled as a library would: each cell's
// text is drawn in the list's font, whole or cut with an ellipsis, and each heading fits its
// column at the designed widths.
void checkEveryLogColumnFits(logwindow::log1& log) {
    const QString path =
        QDir(encodedecode::logsFolder()).filePath(QStringLiteral("Log 2025-12-29"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write((playlog::trackLine(
                        QDateTime(QDate(2025, 12, 29), QTime(22, 50, 48)),
                        {"Tone 440", "Test Tones", "Test Tones", "2024", "Rock", "", "3:45", "12",
                         "", "", "", "", "KV-0001", "/music/tone.wav", "3849638400-186A1", "120"}) +
                    u'\n')
                       .toUtf8());
    }
    log.openLog(path);
    pause(300);
    shot("text-fits-log-row.png");
    QTableView* rows = log.logbox();
    QHeaderView* header = rows->horizontalHeader();
    for (int c = 0; c < logwindow::kLogColumns; ++c) {
        if (rows->isColumnHidden(c)) continue;
        const int width = rows->columnWidth(c);
        const QString text = rows->model()->index(0, c).data().toString();
        const int room = width - logwindow::LogListView::kTextOffset;
        // A cell keeps the list's font: it is shown whole, or cut with an ellipsis.
        const QString shown = logwindow::LogListView::cellText(rows->font(), text, room);
        const int needed = QFontMetrics(rows->font()).horizontalAdvance(shown) +
                           logwindow::LogListView::kTextOffset;
        check(needed <= width && (shown == text || shown.endsWith(QChar(0x2026))),
              QStringLiteral("the log's %1 cell \"%2\" is shown as \"%3\" (%4 px) in its %5 px")
                  .arg(c)
                  .arg(text, shown)
                  .arg(needed)
                  .arg(width));
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = rows->model()->headerData(c, Qt::Horizontal).toString();
        option.fontMetrics =
            QFontMetrics(logwindow::LogListView::headingFont(*header, option.text, width));
        const int heading = header->style()
                                ->sizeFromContents(QStyle::CT_HeaderSection, &option, {}, header)
                                .width();
        check(heading <= width, QStringLiteral("the log's heading \"%1\" (%2 px) fits its %3 px")
                                    .arg(option.text)
                                    .arg(heading)
                                    .arg(width));
    }
}

// The width a closed pop-up leaves its chosen row's text.
int popupTextRoom(const QComboBox* popup) {
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = false;
    option.frame = true;
    return popup->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
        .width();
}

// A range of days chosen in the log: the pop-up names it whole.
void checkTheLogRange(logwindow::log1& log) {
    log.openRange(QDateTime(QDate(2026, 12, 28), QTime(0, 0)),
                  QDateTime(QDate(2026, 12, 30), QTime(23, 59)));
    pause(300);
    shot("text-fits-log-range.png");
    const QComboBox* popup = log.logname();
    const int needed = popup->fontMetrics().horizontalAdvance(popup->currentText()) + 2;
    check(popup->currentText().startsWith(QLatin1String("Logs ")) && needed <= popupTextRoom(popup),
          QStringLiteral("the log's pop-up \"%1\" needs %2 px of the %3 it shows")
              .arg(popup->currentText())
              .arg(needed)
              .arg(popupTextRoom(popup)));
}

void checkTheLogWindow(form1& w) {
    clickOn(w.Logbutt());
    logwindow::log1& log = FormLogWindow::attach(w).logWindow();
    check(waitFor([&] { return log.isVisible(); }, 30000),
          QStringLiteral("the Log button opens the log"));
    // It takes the keys as it opens (once the window manager has given them): Ctrl+W typed
    // then closes it.
    check(windowkeys::takenBy(log), QStringLiteral("the log window takes the keys as it opens"));
    xdriver::key(QStringLiteral("ctrl+w"));
    check(waitFor([&] { return !log.isVisible(); }, 30000),
          QStringLiteral("Ctrl+W typed right after the Log button closes the log"));
    clickOn(w.Logbutt());
    waitFor([&] { return log.isVisible(); }, 30000);
    check(windowkeys::takenBy(log), QStringLiteral("the log window opened again takes the keys"));
    pause(800);
    shot("text-fits-log.png");
    check(log.size() == QSize(620, 380),
          QStringLiteral("the log window opens at %1 x %2").arg(log.width()).arg(log.height()));
    QComboBox* popup = log.logname();
    bool separator = false, dash = false;
    for (int i = 0; i < popup->count(); ++i) {
        separator |= popup->itemData(i, Qt::AccessibleDescriptionRole).toString() ==
                     QLatin1String("separator");
        dash |= popup->itemText(i) == QLatin1String("-");
    }
    check(separator && !dash,
          QStringLiteral("the log's pop-up has a separator line and no \"-\" item"));
    QTableView* rows = log.logbox();
    const QFontMetrics metrics(rows->font());
    const int rowHeight = rows->verticalHeader()->defaultSectionSize();
    check(metrics.height() <= rowHeight,
          QStringLiteral("the log's rows (%1 px) hold their text (%2 px)")
              .arg(rowHeight)
              .arg(metrics.height()));
    // The Title column as designed, a track's title inside it.
    const int titleWidth = rows->columnWidth(logwindow::ColTitle);
    const int title = metrics.horizontalAdvance(QStringLiteral("Tone 440")) + 8;
    check(titleWidth == 150 && title <= titleWidth,
          QStringLiteral("the Title column is %1 px wide and a title of %2 px fits it")
              .arg(titleWidth)
              .arg(title));
    checkEveryLogColumnFits(log);
    checkTheLogRange(log);
    log.hide();
}

// File > Remove Folders: the folder view in the library's place, its caption clear of its
// search field, and the library back after the header's close box.
void checkTheFolderView(form1& w) {
    Menu::instance().enableItems();
    Menu::instance().item(QStringLiteral("FileRemoveFolders"))->trigger();
    folderViewControl* pane = w.folderView;
    const bool shown =
        waitFor([&] { return pane && pane->isVisible() && pane->width() > 200; }, 30000);
    check(shown, QStringLiteral("File > Remove Folders shows the folder view"));
    if (!shown) return;
    pause(800);
    if (QTreeWidgetItem* top = pane->list()->topLevelItem(0)) top->setExpanded(true);
    pause(300);
    shot("text-fits-folders.png");
    const ZuBevelHeader* bar = pane->header()->header();
    QFont face = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    face.setPixelSize(bar->fittedFontSize());
    face.setBold(true);
    const int captionEnd = bar->captionLeft() + QFontMetrics(face).horizontalAdvance(bar->caption);
    check(captionEnd <= pane->header()->search()->x(),
          QStringLiteral("\"%1\" ends at %2, left of the search field at %3")
              .arg(bar->caption)
              .arg(captionEnd)
              .arg(pane->header()->search()->x()));
    check(!w.cLibrary()->isVisible() || !w.cLibrary()->geometry().intersects(pane->geometry()),
          QStringLiteral("the library pane does not show under the folder view"));
    // The pane takes the next switch once the guard after the last one has passed.
    paneswitch::waitForTheNextSwitch(w);
    const QPoint closeBox = pane->header()->mapToGlobal(QPoint(11, pane->header()->height() / 2));
    xdriver::xdotool({"mousemove", "--sync", QString::number(closeBox.x()),
                      QString::number(closeBox.y()), "sleep", "0.3", "click", "1"});
    check(waitFor(
              [&] {
                  return w.currentView.compare(QLatin1String("library"), Qt::CaseInsensitive) == 0;
              },
              30000),
          QStringLiteral("the header's close box brings the library back"));
}

// MIDI Control Settings: every function's name whole in its column, every label's text in
// its box.
void checkTheMidiWindow() {
    MidiRuntime* midi = MidiRuntime::current();
    check(midi != nullptr, QStringLiteral("the MIDI mapping window was made at the opening"));
    if (!midi) return;
    MIDIcontrolCodes& w = midi->mapping();
    w.show();
    waitFor([&] { return w.isVisible(); }, 30000);
    pause(800);
    shot("text-fits-midi.png");
    const QFontMetrics names(w.Midilist->font());
    int cut = 0;
    QString first;
    for (int row = 0; row < w.Midilist->rowCount(); ++row) {
        const QString name = w.Midilist->item(row, 1)->text();
        if (names.horizontalAdvance(name) + 8 > w.Midilist->columnWidth(1)) {
            if (!cut++) first = name;
        }
    }
    check(w.Midilist->rowCount() > 0 && cut == 0,
          QStringLiteral("the %1 function names fit their column of %2 px (%3 cut, first \"%4\")")
              .arg(w.Midilist->rowCount())
              .arg(w.Midilist->columnWidth(1))
              .arg(cut)
              .arg(first));
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        check(needed <= label->width(), QStringLiteral("the label \"%1\" needs %2 px of its %3")
                                            .arg(label->text())
                                            .arg(needed)
                                            .arg(label->width()));
    }
    w.hide();
}

// The rows the operator chooses from (all but the separator and the categories) each fit the
// pop-up's closed field, as it shows the one chosen.
void checkTheImportWindow(form1& w) {
    ImportWindow& import = FormImport::attach(w).importWindow();
    QTimer::singleShot(0, &import, [&] {
        waitFor([&] { return import.isVisible(); }, 30000);
        pause(800);
        shot("text-fits-import.png");
        QComboBox* popup = import.ImportCategory();
        QStyleOptionComboBox option;
        option.initFrom(popup);
        option.editable = false;
        option.frame = true;
        const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, popup);
        const QFontMetrics metrics(popup->font());
        for (int row = 0; row < 5; ++row) {
            const QString text = popup->itemText(row);
            const int needed = metrics.horizontalAdvance(text) + 2;
            check(needed <= field.width(),
                  QStringLiteral("the Import pop-up's \"%1\" needs %2 px of the %3 it shows")
                      .arg(text)
                      .arg(needed)
                      .arg(field.width()));
        }
        import.hide();
    });
    import.dialog();
}

// A track played today: its history's Date column holds the date whole.
void checkThePlayHistory() {
    zuDb& db = zuDbMod::zuData();
    const std::int64_t record = 1;
    const QDate today = QDate::currentDate();
    QFile log(QDir(encodedecode::logsFolder())
                  .filePath(QStringLiteral("Log ") + today.toString(QStringLiteral("yyyy-MM-dd"))));
    if (log.open(QIODevice::Append)) {
        log.write((today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("\t21:15:00\t") +
                   db.title(record, 0) + u'\t' + db.artistFull(record, 0) + u'\n')
                      .toUtf8());
        log.close();
    }
    PlayHistory::showHistory(record, false);
    PlayHistory* history = PlayHistory::current();
    check(history && waitFor([&] { return history->isVisible(); }, 30000),
          QStringLiteral("the play history opens"));
    if (!history) return;
    pause(800);
    shot("text-fits-history.png");
    QTableWidget* grid = history->Map();
    const QTableWidgetItem* date = grid->rowCount() > 0 ? grid->item(0, 0) : nullptr;
    check(date != nullptr, QStringLiteral("the play history has a row for today"));
    if (date) {
        // The cell's text margins, as the item view's delegate leaves them.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid);
        const int needed =
            QFontMetrics(grid->font()).horizontalAdvance(date->text()) + 2 * (margin + 1);
        check(needed <= grid->columnWidth(0),
              QStringLiteral("the history's date \"%1\" needs %2 px of its column's %3")
                  .arg(date->text())
                  .arg(needed)
                  .arg(grid->columnWidth(0)));
    }
    history->OK()->click();
}

// The default-segue box's labels: each one's lines, wrapped as the label wraps them, inside
// the label.
void checkTheSegueBox(form1& w) {
    for (const QLabel* label :
         {static_cast<QLabel*>(w.defsegLabel1()), static_cast<QLabel*>(w.defsegLabel2())}) {
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            room, int(label->alignment()) | Qt::TextWordWrap, label->text());
        check(room.contains(needed),
              QStringLiteral("the segue box's \"%1\" needs %2 x %3 of its %4 x %5")
                  .arg(QString(label->text()).replace(u'\n', u' '))
                  .arg(needed.width())
                  .arg(needed.height())
                  .arg(room.width())
                  .arg(room.height()));
    }
}

// The headings of a list, each whole in its column, whichever column the list is sorted by
// (the sorted one draws its arrow beside its heading).
void checkHeadings(QTableView& list, const QString& name) {
    QHeaderView* header = list.horizontalHeader();
    check(header->isVisible(), QStringLiteral("the %1 list shows its headings").arg(name));
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = c;
        option.text = list.model()->headerData(c, Qt::Horizontal).toString();
        const QVariant font = list.model()->headerData(c, Qt::Horizontal, Qt::FontRole);
        option.fontMetrics = QFontMetrics(font.isValid() ? font.value<QFont>() : header->font());
        option.sortIndicator = QStyleOptionHeader::SortDown;
        const int needed = header->style()
                               ->sizeFromContents(QStyle::CT_HeaderSection, &option, {}, header)
                               .width();
        check(needed <= header->sectionSize(c),
              QStringLiteral("the %1 list's heading \"%2\", sorted by it, needs %3 px of its %4")
                  .arg(name, option.text)
                  .arg(needed)
                  .arg(header->sectionSize(c)));
    }
}

// Playlist > Scheduler...: the headings of the category list and of the schedule whole.
void checkTheSchedulerHeadings() {
    Seam<encodedecode::PreferencesService>::get().showMe(prefs::pageTitle(prefs::Page::Scheduler),
                                                         false);
    const auto shown = [](const char* name) -> QTableView* {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QTableView* view : top->findChildren<QTableView*>(QLatin1String(name)))
                if (view->isVisible()) return view;
        return nullptr;
    };
    waitFor([&] { return shown("categories") && shown("schedule"); }, 30000);
    QTableView* categories = shown("categories");
    QTableView* schedule = shown("schedule");
    check(categories && schedule, QStringLiteral("the Scheduler page shows its two lists"));
    if (!categories || !schedule) return;
    pause(800);
    shot("text-fits-scheduler.png");
    checkHeadings(*categories, QStringLiteral("category"));
    checkHeadings(*schedule, QStringLiteral("schedule"));
    categories->window()->hide();
}

// Every text of the window's shown controls whole in its control, as the window stands now.
void checkWholeTexts(QWidget* window, const QString& name) {
    textfit::checkWhole(window, name, check);
}

// Whether each character of the text draws from the font or from one the system falls back
// on, none as the empty box of a sign no installed font has.
bool drawnWithItsSigns(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return true;
}

// The Hot Keys window's Key column names each key whole and with its own sign: the pad given
// Space by Set Key and the key typed with xdotool, and the name of every other key a pad can
// be given, in the column's font and room.
void checkTheHotKeysColumn(form1& w) {
    SoundEffects& pads = FormSoundEffects::attach(w).pads();
    if (!pads.isVisible()) pads.ViewToggle();
    PadListBox* list = pads.ListBox1();
    waitFor([&] { return pads.isVisible() && list->RowCount() > 0; }, 30000);
    check(list->RowCount() > 0, QStringLiteral("the Hot Keys window lists the pad"));
    if (list->RowCount() == 0) return;
    list->setListIndex(0);
    // Typed once Set Key's sheet, which holds the window in its own loop, has the keys.
    probesteps::whenReady(
        [] {
            const setKey* sheet = probesteps::shownWindow<setKey>();
            return sheet && windowkeys::inFront(*sheet);
        },
        [] { xdriver::key(QStringLiteral("space")); }, windowkeys::kLimitMs);
    clickOn(pads.setkeybutt());
    waitFor([&] { return !probesteps::shownWindow<setKey>() && !list->Cell(0, 1).isEmpty(); },
            30000);
    if (setKey* sheet = probesteps::shownWindow<setKey>()) sheet->reject();
    check(list->Cell(0, 1) == QLatin1String(" "),
          QStringLiteral("Set Key then Space gives the pad its key (it holds \"%1\")")
              .arg(list->Cell(0, 1)));
    pause(300);
    shot("text-fits-hot-keys.png");
    const auto said = [](const textfit::Cut& cut) {
        check(false, QStringLiteral("the Hot Keys window's Key column cuts \"%1\": it needs %2 "
                                    "px of its %3")
                         .arg(cut.text)
                         .arg(cut.needed)
                         .arg(cut.room));
    };
    const std::vector<textfit::Cut> cuts = textfit::columnCuts(*list, 1);
    for (const textfit::Cut& cut : cuts) said(cut);
    if (cuts.empty()) check(true, QStringLiteral("the Key column shows Space whole"));
    // Every other key's name, each in the pad's cell as the list draws it.
    const QString kept = list->Cell(0, 1);
    QStringList keys = {kept};
    for (int key = Qt::Key_F1; key <= Qt::Key_F35; ++key)
        keys << keytext::delivered(key, QString());
    for (int c : {3, 8, 9, 13, 27, 28, 29, 30, 31, 127}) keys << QString(QChar(c));
    int cut = 0;
    QStringList boxed;
    for (const QString& key : keys) {
        list->setCell(0, 1, key);
        for (const textfit::Cut& c : textfit::columnCuts(*list, 1)) said(c), ++cut;
        const QString shown = list->CellShownText ? list->CellShownText(0, 1, key) : key;
        if (!drawnWithItsSigns(list->font(), shown)) boxed << shown;
    }
    list->setCell(0, 1, kept);
    if (cut == 0) check(true, QStringLiteral("the Key column shows every key's name whole"));
    check(boxed.isEmpty(), QStringLiteral("every key's name draws with its own signs in the "
                                          "list's font (%1 without)")
                               .arg(boxed.join(u' ')));
    pads.ViewToggle();
}

// A window shown on its own (not waited for by its maker), its texts checked (and pictured
// when `shotName` is given), then closed.
void checkWindowOnItsOwn(QWidget* window, const QString& name, const char* shotName = nullptr) {
    window->show();
    window->raise();
    waitFor(
        [&] {
            return window->isVisible() && window->windowHandle() &&
                   window->windowHandle()->isExposed();
        },
        30000);
    pause(300);
    if (shotName) shot(shotName);
    checkWholeTexts(window, name);
    window->hide();
}

// The track editor, page by page: the tab titles and each page's texts. It is shown as its
// modal run shows it, without holding the probe in the run.
void checkTheEditorsTexts(form1& w) {
    edit1& editor = FormEditor::attach(w).editor();
    editor.runModal = [](edit1& window) { window.show(); };
    editor.dialog(w.cLibrary()->list()->recordAt(1), nullptr);
    if (!waitFor([&] { return editor.isVisible(); }, 20000))
        return check(false, QStringLiteral("the editor opens for the first tone"));
    pause(800);
    shot("text-fits-editor.png");
    checkWholeTexts(editor.tabs, QStringLiteral("the editor's page tabs"));
    for (int page = 0; page < editor.tabs->count(); ++page) {
        editor.tabs->setCurrentIndex(page);
        pause(200);
        checkWholeTexts(editor.TabPanel1->currentWidget(),
                        QStringLiteral("the editor's %1 page")
                            .arg(editor.tabs->tabText(page).replace(QStringLiteral("&&"),
                                                                    QStringLiteral("&"))));
    }
    editor.cancel_click();
    if (!waitFor([&] { return !editor.isVisible(); }, 30000)) editor.hide();
}

// Log Merge with a music log whose name begins with no date: its refusal whole.
void checkLogMergesRefusal() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("music log.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("1\n");
    file.close();
    logmerge::logMerge window;
    window.musicPath()->setFile(QFileInfo(path));
    checkWindowOnItsOwn(&window, QStringLiteral("Log Merge, refusing a log without a date"));
}

// Dialogs the program asks its questions in, each as it opens.
void checkTheDialogsTexts() {
    checkLogMergesRefusal();
    checkWindowOnItsOwn(&triggers::addEventInsertBreakSerial::instance(),
                        QStringLiteral("Insert Break (serial port trigger)"));
    // Each made fresh as its caller makes it.
    static int noteTextSize = 13;
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> fresh = {
        {"Library Text Cleaner", [] { return new TextCleaner; }},
        {"the log's range of days", [] { return new logwindow::LogRangeDialog; }},
        {"Save Log", [] { return new reports::LogSaveDialog; }},
        {"the category's name", [] { return new NameDialog; }},
        {"Remove Category", [] { return new RemoveCat1; }},
        {"Insert URL", [] { return new InsertUrlDialog; }},
        {"Import action", [] { return new ImportActionDialog; }},
        {"Insert Track", [] { return new InsertTrackDialog; }},
        {"Adjust Volume", [] { return new AdjustVolumeDialog; }},
        {"Mic Play-Thru on or off",
         [] { return new OnOffActionDialog(OnOffActionDialog::Kind::MicPlayThru); }},
        {"Network Logging on or off",
         [] { return new OnOffActionDialog(OnOffActionDialog::Kind::NetLogging); }},
        {"Rules on or off", [] { return new OnOffActionDialog(OnOffActionDialog::Kind::Rules); }},
        {"Import Options", [] { return new ImportOptionsWindow; }},
        {"Set Key", [] { return new setKey; }},
        {"the date and time", [] { return new selectTimeDate; }},
        {"Print Options", [] { return new PrintOptions; }},
        {"Print list", [] { return new PrintListBox; }},
        {"Categories", [] { return new cat1(zuDbMod::zuData()); }},
        {"Category Settings", [] { return new CategorySettings(zuDbMod::zuData()); }},
        {"Note Request", [] { return new NoteRequestDialog(noteTextSize); }},
        {"Keyboard Shortcuts", [] { return new help1; }},
    };
    for (const auto& [name, make] : fresh) {
        const std::unique_ptr<QWidget> window(make());
        checkWindowOnItsOwn(window.get(), QString::fromLatin1(name));
    }
    checkWindowOnItsOwn(&HideButtonsDialog::instance(), QStringLiteral("Hide Buttons"));
    checkWindowOnItsOwn(&BPMtap::instance(), QStringLiteral("Tap BPM"));
    checkWindowOnItsOwn(&FileRenamer::instance(), QStringLiteral("Rename Files"));
    checkWindowOnItsOwn(&ScanForDupesDialog::instance(), QStringLiteral("Scan for Duplicates"));
    checkWindowOnItsOwn(&useFilenameFormat::instance(), QStringLiteral("File name format"));
    checkWindowOnItsOwn(&tagImport::instance(), QStringLiteral("Re-Import Tags"));
    checkWindowOnItsOwn(&waitSheet::instance(), QStringLiteral("the wait sheet"));
    checkWindowOnItsOwn(&DisplayNote::instance(), QStringLiteral("the note"));
}

// The Network window once the web command server listens: with no keyring on this desktop it
// listens without a command token, and says why the station's commands are refused.
void checkTheNetworkWindow() {
    network::network1& network = network::network1::instance();
    check(waitFor([&] { return network.server().isListening(); }, 30000),
          QStringLiteral("the web command server listens"));
    checkWindowOnItsOwn(&network, QStringLiteral("Network, listening without a command token"),
                        "text-fits-network.png");
}

// Every page of the preferences, as each shows.
void checkThePreferencesTexts() {
    for (int n = 0; n < prefs::kPageCount; ++n) {
        const QString title = prefs::pageTitle(prefs::Page(n));
        Seam<encodedecode::PreferencesService>::get().showMe(title, false);
        QWidget* window = nullptr;
        waitFor(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == QLatin1String("zaRorur") && top->isVisible())
                        window = top;
                return window != nullptr;
            },
            30000);
        if (!window) return check(false, QStringLiteral("the preferences show"));
        pause(400);
        checkWholeTexts(window, QStringLiteral("the preferences' %1 page").arg(title));
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("zaRorur")) top->hide();
}
}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    writeLibrary();
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    // The web command server on a port of its own: the usual one may be held by a program
    // beside this one, and the Network window then shows another state.
    programopening::storeSetting(SettingsIds::WebCommandsEnabled, QStringLiteral("1"));
    programopening::storeSetting(SettingsIds::WebCommandsPort, QString::number(freeLoopbackPort()));
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    checkTheDecks(*window);
    checkTheButtons(*window);
    checkTheSegueBox(*window);
    checkTheHelpMenu();
    checkTheAboutBox();
    checkTheLogWindow(*window);
    checkTheMidiWindow();
    checkTheFolderView(*window);
    checkTheImportWindow(*window);
    checkThePlayHistory();
    checkTheSchedulerHeadings();
    checkWholeTexts(window, QStringLiteral("the main window"));
    checkWindowOnItsOwn(&FormSoundEffects::attach(*window).pads(), QStringLiteral("Hot Keys"));
    checkTheHotKeysColumn(*window);
    checkTheEditorsTexts(*window);
    checkTheDialogsTexts();
    checkTheNetworkWindow();
    checkThePreferencesTexts();
    probesteps::sayFailures();
    program.finish(0);
    return probesteps::failures() == 0 ? 0 : 1;
}
