// What windows look like on the program as main() builds it under a real X server and a
// window manager (openbox), driven by xdotool's pointer; pictures of each step go to
// xvfb-screens/ of the build's tests folder (KELVARA_SHOT_DIR):
// - Edit Categories chosen from a request row's track menu shows a tick box on every
//   category, ticked or not;
// - the preferences dragged across the main window leave nothing of themselves on it: where
//   they were, the screen shows what the main window draws.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "app/KelvaraApplication.h"
#include "categories/cat1.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"

using probesteps::clickAt;
using probesteps::Step;

namespace {

QWidget* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible()) return w;
    return nullptr;
}

cat1* categoryEditor() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<cat1*>(w); editor && editor->isVisible()) return editor;
    return nullptr;
}

QMenu* shownMenuWith(const char* actionName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(actionName)) return menu;
    return nullptr;
}

QAction* actionIn(QMenu* menu, const char* actionName) {
    if (menu)
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(actionName)) return a;
    return nullptr;
}

QImage screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

void shoot(const char* name) {
    const QString folder = qEnvironmentVariable("KELVARA_SHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    screen().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

using probesteps::check;

// The share of the pixels of `area` (screen coordinates) where the screen differs from what
// the window draws there (by more than a faint shade in any colour).
double differingShare(const QImage& shown, QWidget& window, const QRect& area) {
    const QImage drawn = window.grab().toImage();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const qreal ratio = window.devicePixelRatioF();
    int differing = 0, counted = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QPoint inWindow = QPoint(x, y) - origin;
            const QPoint at(int(inWindow.x() * ratio), int(inWindow.y() * ratio));
            if (!drawn.rect().contains(at) || !shown.rect().contains(x, y)) continue;
            const QColor a = shown.pixelColor(x, y), b = drawn.pixelColor(at);
            ++counted;
            if (std::abs(a.red() - b.red()) > 40 || std::abs(a.green() - b.green()) > 40 ||
                std::abs(a.blue() - b.blue()) > 40)
                ++differing;
        }
    }
    return counted == 0 ? 1.0 : double(differing) / counted;
}

}  // namespace

int main(int argc, char** argv) {
    // Two tracks: the first, in the category Rock, becomes a request.
    probeprogram::writeToneLibrary(
        {{440, 20}, {550, 20}}, [](zuDb& db, std::int64_t r, std::size_t i) {
            db.categories(r, 0, i == 0 ? QStringLiteral("Rock") : QStringLiteral("Pop"));
            if (i == 0)
                for (const char* name : {"Rock", "Pop", "Jazz"})
                    db.addCategory(QString::fromLatin1(name));
        });
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    program.open();
    form1* main = nullptr;
    auto steps = std::make_shared<std::vector<Step>>();

    // 1. The request row's track menu, and its Edit Categories.
    steps->push_back({[&] {
                          ZuList& rows = *main->cLibrary()->list();
                          return clickAt(probesteps::rowOnScreen(rows, 1), 3);
                      },
                      [] { return shownMenuWith("TrackEditCategories") != nullptr; }, [] {}});
    steps->push_back(
        {[] {
             QMenu* menu = shownMenuWith("TrackEditCategories");
             QAction* action = actionIn(menu, "TrackEditCategories");
             if (!action) return QStringList{"key", "Escape"};
             return clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()), 1) << "sleep"
                                                                                         << "1";
         },
         [] { return categoryEditor() != nullptr; },
         [] {
             cat1* editor = categoryEditor();
             check(editor != nullptr, QStringLiteral("Edit Categories opened the editor"));
             if (!editor) return;
             shoot("request-edit-categories");
             auto* list = editor->findChild<QTreeWidget*>(QStringLiteral("catsel"));
             int boxes = 0, ticked = 0, rows = list ? list->topLevelItemCount() : 0;
             for (int r = 0; r < rows; ++r) {
                 const QTreeWidgetItem* item = list->topLevelItem(r);
                 const QVariant state = item->data(0, Qt::CheckStateRole);
                 if (state.isValid() && (item->flags() & Qt::ItemIsUserCheckable)) ++boxes;
                 if (state.toInt() == Qt::Checked) ++ticked;
             }
             check(rows > 2 && boxes == rows,
                   QStringLiteral("every category shows a tick box (%1 of %2 rows)")
                       .arg(boxes)
                       .arg(rows));
             check(ticked == 1,
                   QStringLiteral("the request's category is ticked (%1)").arg(ticked));
             // On the screen: where the box of a category not ticked lies (the start of its
             // row), something is drawn that differs from the row's own background.
             const QImage shown = screen();
             int unseen = 0, unticked = 0;
             for (int r = 0; list && r < rows; ++r) {
                 QTreeWidgetItem* item = list->topLevelItem(r);
                 if (item->data(0, Qt::CheckStateRole).toInt() != Qt::Unchecked) continue;
                 ++unticked;
                 const QRect row = list->visualItemRect(item);
                 const QPoint origin = list->viewport()->mapToGlobal(row.topLeft());
                 const QColor background =
                     shown.pixelColor(origin + QPoint(list->columnWidth(0) - 3, row.height() / 2));
                 bool drawn = false;
                 for (int y = 1; y < row.height() - 1 && !drawn; ++y)
                     for (int x = 0; x < 24 && !drawn; ++x) {
                         const QColor c = shown.pixelColor(origin + QPoint(x, y));
                         drawn = std::abs(c.red() - background.red()) > 40 ||
                                 std::abs(c.green() - background.green()) > 40 ||
                                 std::abs(c.blue() - background.blue()) > 40;
                     }
                 if (!drawn) ++unseen;
             }
             check(unticked > 1 && unseen == 0,
                   QStringLiteral("a category not ticked shows its box (%1 of %2 unseen)")
                       .arg(unseen)
                       .arg(unticked));
         }});
    steps->push_back({[] {
                          return QStringList{"key", "Escape"};
                      },
                      [] { return categoryEditor() == nullptr; }, [] {}});

    // 2. The preferences, dragged across the main window by their title bar.
    auto before = std::make_shared<QRect>();
    steps->push_back({[&] {
                          return QStringList{"windowactivate",
                                             "--sync",
                                             QString::number(main->winId()),
                                             "key",
                                             "ctrl+alt+shift+t",
                                             "sleep",
                                             "1"};
                      },
                      [] { return visibleWindow("zaRorur") != nullptr; },
                      [before] {
                          QWidget* prefs = visibleWindow("zaRorur");
                          check(prefs != nullptr, QStringLiteral("the preferences opened"));
                          if (prefs) *before = prefs->frameGeometry();
                      }});
    steps->push_back(
        {[before] {
             QWidget* prefs = visibleWindow("zaRorur");
             if (!prefs) return QStringList{"sleep", "0"};
             // The title bar: between the frame's top and the content's.
             const QPoint from((before->left() + before->right()) / 2,
                               (before->top() + prefs->geometry().top()) / 2);
             return xdriver::dragArgs(from, QPoint(-260, 220)) << "sleep"
                                                               << "1.5";
         },
         [] { return true; },
         [&, before] {
             QWidget* prefs = visibleWindow("zaRorur");
             if (!prefs) return;
             QApplication::processEvents();
             shoot("preferences-dragged");
             const QRect after = prefs->frameGeometry();
             check(after.topLeft() != before->topLeft(), QStringLiteral("the preferences moved"));
             // What of the old place the preferences no longer cover, within
             // the main window.
             const QRegion uncovered =
                 QRegion(*before).subtracted(QRegion(after)).intersected(QRegion(main->geometry()));
             const QImage shown = screen();
             double worst = 0;
             for (const QRect& part : uncovered)
                 worst = std::max(worst, differingShare(shown, *main, part));
             check(worst < 0.05, QStringLiteral("where the preferences were, the main window "
                                                "shows itself (%1% of it differs)")
                                     .arg(worst * 100, 0, 'f', 1));
             prefs->hide();
         }});

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        main = program.mainWindow();
        if (!main || !main->isVisible() || encodedecode::startingup()) return;
        poll.stop();
        probeprogram::closeTheStartsReport();
        // The first track is a request, shown in the requests view.
        ZuList& library = *main->cLibrary()->list();
        main->addRequest(library.recordAt(1));
        if (main->Requests2() && !main->Requests2()->value()) main->requests_click();
        // The steps start once the window is on the screen, its library showing the request.
        probesteps::whenReady(
            [&] {
                return probesteps::shownWhole(main) && main->Requests2() &&
                       main->Requests2()->value() && main->cLibrary()->list()->listCount > 0 &&
                       main->cLibrary()->list()->recordAt(1) > 0;
            },
            [&] { probesteps::runSteps(steps, 0, [&] { app.exit(0); }); }, 30000);
    });
    poll.start(100);
    return probeprogram::runProbe(app, program, 80000);
}
