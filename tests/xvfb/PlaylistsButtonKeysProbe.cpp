// The Playlists button pressed while the library's search field has the keys gives them to the
// saved playlists' list, on the program as main() builds it under a real X server and a window
// manager (openbox), driven by xdotool's pointer and keys: the letters typed next choose the
// playlist whose name begins with them and Down moves the choice to the next row. A search of
// the whole library in progress ends: the field is emptied and collapses; a field opened and
// left empty collapses as well. Each time the field keeps none of the keys. The Category button
// pressed during a search of the whole library gives the keys to the category list.
// Run by run_drag.sh with --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>
#include <functional>
#include <vector>

#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/pane/loadlist1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

// The saved playlists, as the list sorts them.
const QStringList kPlaylists = {QStringLiteral("Evening"), QStringLiteral("Moods"),
                                QStringLiteral("Morning"), QStringLiteral("Noon")};

bool sameView(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// What the search field holds as a view's button is pressed.
struct Typing {
    QString what;
    QString typed;      // typed after the magnifier opened the field
    bool wholeLibrary;  // the letters start a search of the whole library
};

QString focusName() {
    const QWidget* f = QApplication::focusWidget();
    return f ? QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("nothing");
}

class PlaylistsButtonKeysProbe {
  public:
    explicit PlaylistsButtonKeysProbe(form1& w) : w_(w) {}

    int run() {
        xdriver::xdotool(
            {"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        for (const Typing& typing :
             {Typing{QStringLiteral("a search of the whole library"), QStringLiteral("Ton"), true},
              Typing{QStringLiteral("the field opened and left empty"), QString(), false}})
            playlistsWhileTyping(typing);
        categoryDuringASearch();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    ZuSearchField* field() const { return w_.cLibrary()->header()->search(); }
    ZuListBox* savedPlaylists() const { return openPlaylists()->files(); }

    void clickOn(const std::function<QWidget*()>& control) {
        const QPoint at = onMain([&] {
            const QWidget* c = control();
            return c->mapToGlobal(c->rect().center());
        });
        xdriver::xdotool(probesteps::clickAt(at, 1));
    }

    QString selectedPlaylist() const {
        return onMain([&] {
            const ZuListBox* list = savedPlaylists();
            const int row = list->ListIndex();
            return row >= 0 && list->Selected(row) ? list->Cell(row, 0) : QString();
        });
    }

    bool showsTheLibrary() const {
        return onMain([&] {
            return sameView(w_.currentView, "library") && field()->isVisible() &&
                   field()->input()->isHidden() && field()->input()->text().isEmpty();
        });
    }

    // The library shown with its search field collapsed, the magnifier clicked and `typed`
    // typed into the field; false when the field did not open.
    bool typedIntoTheField(const Typing& typing, const QString& what) {
        onMain([&] { w_.cLibrary()->list()->setFocus(); });
        const bool ready = waitFor([&] { return showsTheLibrary(); }, 10000, 100);
        check(ready, what + QStringLiteral("the library shows with its field collapsed"));
        if (!ready) return false;
        xdriver::pause(1200);  // the pane's own settling, and the views' guard time
        clickOn([&] { return field()->MagImage(); });
        const bool opened = waitFor(
            [&] { return onMain([&] { return field()->input()->hasFocus(); }); }, 30000, 100);
        check(opened, what + QStringLiteral("the magnifier opens the field with the keys"));
        if (!opened) return false;
        if (!typing.typed.isEmpty()) {
            xdriver::type(typing.typed);
            // Waited for where the search must come; where it must not, watched for 5 s.
            const bool searched = waitFor(
                [&] {
                    return onMain([&] {
                        return field()->input()->text() == typing.typed &&
                               w_.cLibrary()->ViewName() == TR::TRSearch();
                    });
                },
                typing.wholeLibrary ? 30000 : 5000, 100);
            check(searched == typing.wholeLibrary,
                  what + QStringLiteral("the letters search the whole library"));
        }
        xdriver::pause(1200);  // the views' guard time after the search showed its results
        return true;
    }

    void playlistsWhileTyping(const Typing& typing) {
        std::printf("--- the Playlists button, %s\n", qPrintable(typing.what));
        const QString what = typing.what + QStringLiteral(": ");
        if (!typedIntoTheField(typing, what)) return;
        clickOn([&] { return static_cast<QWidget*>(w_.loadlist()); });
        const bool keysThere = waitFor(
            [&] {
                return onMain([&] {
                    return sameView(w_.currentView, "playlists") && savedPlaylists()->isVisible() &&
                           savedPlaylists()->hasFocus();
                });
            },
            30000, 100);
        check(keysThere, what + QStringLiteral("the saved playlists show and their list has the "
                                               "keys (the focus is on %1)")
                                    .arg(onMain([] { return focusName(); })));
        const bool fieldClosed = onMain([&] {
            return field()->input()->isHidden() && field()->input()->text().isEmpty() &&
                   !field()->input()->hasFocus();
        });
        check(fieldClosed, what + QStringLiteral("the search field is empty, collapsed and "
                                                 "without the keys (it holds \"%1\")")
                                      .arg(onMain([&] { return field()->input()->text(); })));

        xdriver::type(QStringLiteral("Mor"));
        const bool chosen =
            waitFor([&] { return selectedPlaylist() == kPlaylists[2]; }, 30000, 100);
        check(chosen, what + QStringLiteral("\"Mor\" chooses Morning (the list chose \"%1\")")
                                 .arg(selectedPlaylist()));
        xdriver::key(QStringLiteral("Down"));
        const bool moved = waitFor([&] { return selectedPlaylist() == kPlaylists[3]; }, 30000, 100);
        check(moved, what + QStringLiteral("Down moves the choice to Noon (the list chose \"%1\")")
                                .arg(selectedPlaylist()));

        // Back to the library for the next case.
        xdriver::pause(1200);
        clickOn([&] { return static_cast<QWidget*>(w_.loadlist()); });
        waitFor([&] { return onMain([&] { return sameView(w_.currentView, "library"); }); }, 30000,
                100);
    }

    void categoryDuringASearch() {
        std::printf("--- the Category button during a search of the whole library\n");
        const QString what = QStringLiteral("the Category button: ");
        if (!typedIntoTheField({QString(), QStringLiteral("Ton"), true}, what)) return;
        clickOn([&] { return static_cast<QWidget*>(w_.browseCategories()); });
        const bool keysThere = waitFor(
            [&] {
                return onMain([&] {
                    return sameView(w_.currentView, "category") &&
                           w_.CatBrowser->catList()->hasFocus();
                });
            },
            30000, 100);
        check(keysThere, what + QStringLiteral("the category list has the keys (the focus is on "
                                               "%1)")
                                    .arg(onMain([] { return focusName(); })));
        check(onMain([&] { return field()->input()->isHidden(); }),
              what + QStringLiteral("the search field collapses"));
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<PlaylistsButtonKeysProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        probeprogram::writeToneLibrary({{440, 2.0}, {550, 2.0}});
        const QString folder = QDir::homePath() + QStringLiteral("/Music/Kelvara/Playlists");
        QDir().mkpath(folder);
        for (const QString& name : kPlaylists) {
            QFile playlist(folder + u'/' + name);
            if (!playlist.open(QIODevice::WriteOnly) || playlist.write(":BREAK\n") <= 0)
                return false;
        }
        return true;
    });
}
