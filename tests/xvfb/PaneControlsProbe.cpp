// The main window's small controls under a real X server, driven by xdotool: the icon-only
// buttons carry no tooltip, the small segue button its own; Edit > Copy and Edit > Cut, chosen
// with the pointer in the menu bar, take the library search field's selected text; and the
// Playlists pane, opened by its button in the window at 800 by 580 and then 1600 wide, shows
// its caption "Playlists" at the system's size, every caption whole, each button's box as wide
// as its text at this system's font and inside the pane, and its headings within their labels. Run
// by run_drag.sh; exit status 0 when every step holds.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuButton.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/pane/loadlist1.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/ProbeProgram.h"

namespace {

int failures = 0;

void check(bool ok, const QString& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    if (!ok) ++failures;
}

QString centreOf(const QWidget* widget, QPoint* at) {
    *at = widget->mapToGlobal(widget->rect().center());
    return QStringLiteral("%1 %2").arg(at->x()).arg(at->y());
}

void moveTo(QPoint at) {
    xdriver::xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
}

void clickAt(QPoint at) {
    moveTo(at);
    xdriver::pause(200);
    xdriver::xdotool({"click", "1"});
}

void tooltips(form1& w) {
    for (QWidget* button : std::vector<QWidget*>{w.addnext(), w.addall(), w.jumpto(), w.Segway(),
                                                 w.play(), w.PreviewBPMTap()})
        check(button->toolTip().isEmpty(),
              QStringLiteral("%1 has no tooltip").arg(button->objectName()));
    check(w.segandset()->toolTip() == QStringLiteral("Segue and set new end time."),
          QStringLiteral("segandset keeps its tooltip"));
}

// Edit > Copy, then Edit > Cut, each chosen with the pointer from the menu bar over the
// search field whose text is selected.
void copyAndCut(form1& w) {
    ZuSearchField* search = w.cLibrary()->header()->search();
    QLineEdit* field = search->input();
    QPoint at;
    centreOf(search, &at);
    clickAt(at);
    if (!xdriver::waitFor([&] { return field->hasFocus(); }, 30000)) {
        check(false, QStringLiteral("a click opens the search field"));
        return;
    }
    xdriver::type(QStringLiteral("Tone"));
    xdriver::key(QStringLiteral("ctrl+a"));
    xdriver::waitFor([&] { return field->selectedText() == QLatin1String("Tone"); }, 30000);
    check(field->selectedText() == QLatin1String("Tone"), QStringLiteral("the text is selected"));
    QAction* editTitle = nullptr;
    for (QAction* title : w.menuBar()->actions())
        if (title->objectName() == QLatin1String("UntitledMenu12")) editTitle = title;
    if (!editTitle) {
        check(false, QStringLiteral("the menu bar has the Edit menu"));
        return;
    }
    for (const char* name : {"EditCopy", "EditCut"}) {
        QApplication::clipboard()->clear();
        QMenu* edit = editTitle->menu();
        clickAt(w.menuBar()->mapToGlobal(w.menuBar()->actionGeometry(editTitle).center()));
        if (!xdriver::waitFor([&] { return edit->isVisible(); }, 30000)) {
            check(false, QStringLiteral("the Edit menu opens for %1").arg(name));
            return;
        }
        QAction* item = nullptr;
        for (QAction* action : edit->actions())
            if (action->objectName() == QLatin1String(name)) item = action;
        if (!item) {
            check(false, QStringLiteral("the Edit menu has %1").arg(name));
            return;
        }
        xdriver::pause(300);
        clickAt(edit->mapToGlobal(edit->actionGeometry(item).center()));
        const bool taken = xdriver::waitFor(
            [] { return QApplication::clipboard()->text() == QLatin1String("Tone"); }, 30000);
        check(taken, QStringLiteral("%1 puts the field's text on the clipboard (it holds \"%2\")")
                         .arg(name, QApplication::clipboard()->text()));
    }
    check(
        xdriver::waitFor([&] { return field->text().isEmpty(); }, 30000),
        QStringLiteral("Cut takes the text out of the field (it holds \"%1\")").arg(field->text()));
}

// The rows of the bar its caption inks: the bar drawn with its caption and without it.
int captionRows(ZuBevelHeader& bar) {
    const QImage with = bar.grab().toImage();
    const QString caption = bar.caption;
    bar.caption.clear();
    const QImage without = bar.grab().toImage();
    bar.caption = caption;
    bar.update();
    int top = -1, bottom = -1;
    for (int y = 0; y < with.height() && y < without.height(); ++y)
        for (int x = 0; x < with.width() && x < without.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The pane's caption drawn at the system's size (its design's size 0): as tall as the
// caption's letters in the system's bold font, with the shadow's row below them.
void captionAtTheSystemSize(OpenPlaylistControl* pane, const QString& size) {
    ZuBevelHeader& bar = *pane->header();
    QFont system = QApplication::font();
    system.setBold(true);
    const int letters = QFontMetrics(system).tightBoundingRect(bar.caption).height();
    const int rows = captionRows(bar);
    check(rows >= letters && rows <= letters + 2,
          QStringLiteral("%1: the caption \"%2\" is drawn %3 px high, its letters %4 px at the "
                         "system's %5 px")
              .arg(size, bar.caption)
              .arg(rows)
              .arg(letters)
              .arg(QFontInfo(system).pixelSize()));
}

// The pane's headings within their labels, and its footer buttons shown, inside the pane and
// each box as wide as its caption at this system's font; `size` names the window's size.
void paneFits(OpenPlaylistControl* pane, const QString& size) {
    captionAtTheSystemSize(pane, size);
    for (const QLabel* label : pane->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const int text = QFontMetrics(label->font()).horizontalAdvance(label->text());
        check(text <= label->width(), QStringLiteral("%1: the heading \"%2\" (%3 wide) fits its %4")
                                          .arg(size, label->text())
                                          .arg(text)
                                          .arg(label->width()));
    }
    for (ZuPushButton* button :
         {pane->deleteButton(), pane->loadtoreq(), pane->Prefix(), pane->load()}) {
        const QRect box(button->mapTo(pane, QPoint(0, 0)), button->size());
        const int text = button->b1()->widthToFit(button->Caption()) - 14;
        check(button->isVisible(), QStringLiteral("%1: %2 shows").arg(size, button->objectName()));
        check(button->b1()->fittedCaption() == button->Caption() && text + 14 <= box.width(),
              QStringLiteral("%1: %2 reads \"%3\" (caption \"%4\", text %5 wide in a box %6 wide)")
                  .arg(size, button->objectName(), button->b1()->fittedCaption(), button->Caption())
                  .arg(text)
                  .arg(box.width()));
        check(pane->rect().contains(box), QStringLiteral("%1: %2 lies inside the pane %3 wide")
                                              .arg(size, button->objectName())
                                              .arg(pane->width()));
    }
}

// The window made `width` by `height` (xdotool, as the window system resizes it); whether
// it took that width.
bool sizeWindow(form1& w, int width, int height) {
    xdriver::xdotool({"windowsize", "--sync", QString::number(w.window()->winId()),
                      QString::number(width), QString::number(height)});
    const bool sized = xdriver::waitFor([&] { return w.width() == width; }, 30000);
    check(sized, QStringLiteral("the window is made %1 wide (it is %2)").arg(width).arg(w.width()));
    xdriver::pause(500);
    return sized;
}

// The Playlists pane opened by its button in the window at the program's design size, 800
// by 580 (the narrowest pane beside the library), then in the window made 1600 wide.
void playlistsPane(form1& w) {
    if (!sizeWindow(w, 800, 580)) return;
    QPoint at;
    centreOf(w.loadlist(), &at);
    clickAt(at);
    OpenPlaylistControl* pane = openPlaylists();
    const bool open = xdriver::waitFor(
        [&] {
            return pane &&
                   w.currentView.compare(QLatin1String("playlists"), Qt::CaseInsensitive) == 0 &&
                   pane->isVisible() && pane->width() > 100;
        },
        30000);
    check(open, QStringLiteral("the Playlists button opens the pane"));
    if (!open) return;
    xdriver::waitFor([&] { return probesteps::inPlace(pane); }, 10000);  // the slide's end
    paneFits(pane, QStringLiteral("window 800x580"));

    if (!sizeWindow(w, 1600, 850)) return;
    paneFits(pane, QStringLiteral("window 1600x850"));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    probeprogram::writeToneLibrary({{440, 2.0}, {550, 2.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* w = probeprogram::openWindow(program);
    if (!w) return 1;
    w->activateWindow();  // no window manager hands out the keyboard
    tooltips(*w);
    copyAndCut(*w);
    playlistsPane(*w);
    if (failures > 0) xdriver::screenshot(QStringLiteral("pane-controls-failed.png"));
    std::printf("%s\n", failures == 0 ? "PASSED" : "FAILED");
    return failures == 0 ? 0 : 1;
}
