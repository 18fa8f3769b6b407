// The request note pop-up enlarged by the window manager (xdotool's windowsize under openbox),
// on the program as main() builds it under a real X server: with one note and with two, each
// OK keeps its bottom right corner and the note box grows; one note shows no second box or
// OK. Then the OKs are clicked with the pointer: with two notes the upper OK lets the lower
// one move up, and the last OK hides the window. Run by run_drag.sh with --wm; exit status 0
// when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <cstdio>
#include <vector>

#include "controls/ZuPushButton.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/requests/DisplayNote.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

// What the window shows as the operator sees it: the view, each OK's place and whether the
// lower note lies inside the window.
struct Shown {
    bool split = false;
    int height = 0;
    QRect ok, ok2;
    QString upper, lower;
};

Shown shown() {
    return onMain([] {
        Shown s;
        DisplayNote* note = DisplayNote::existing();
        if (!note || !note->isVisible()) return s;
        s.split = note->splitView();
        s.height = note->height();
        s.ok = note->okButton()->geometry();
        s.ok2 = note->ok2Button()->geometry();
        s.upper = note->upperNote();
        s.lower = note->lowerNote();
        return s;
    });
}

struct Case {
    const char* what;
    std::vector<QString> notes;  // shown one after the other, the last on top
    int height;                  // the window made this high
};

class NoteResizeProbe {
  public:
    explicit NoteResizeProbe(form1& w) : w_(w) {}

    int run() {
        const std::vector<Case> cases = {
            {"one note", {QStringLiteral("Call Anna back")}, 400},
            {"two notes", {QStringLiteral("For Ben"), QStringLiteral("For Carla")}, 520},
        };
        for (const Case& c : cases) enlarge(c);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    void showNotes(const std::vector<QString>& notes) {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            onMain([&] {
                const std::int64_t record = std::int64_t(i) + 1;
                w_.requestNotes[record] = notes[i];
                showRequestNote(w_, record);
            });
            waitFor([&] { return shown().upper == notes[i]; }, 30000, 50);
        }
    }

    // The pointer on the upper or the lower OK button, and a click.
    void clickOK(bool upper) {
        xdriver::xdotool(onMain([&] {
            DisplayNote* note = DisplayNote::existing();
            return probesteps::clickInWindow(note, upper ? note->okButton() : note->ok2Button());
        }));
    }

    void enlarge(const Case& c) {
        const QString what = QString::fromLatin1(c.what);
        std::printf("--- %s\n", c.what);
        showNotes(c.notes);
        const bool split = c.notes.size() > 1;
        check(shown().upper == c.notes.back() && shown().split == split,
              what + QStringLiteral(": the pop-up shows the newest note"));
        const WId id = onMain([] { return DisplayNote::existing()->winId(); });
        xdriver::xdotool(
            {"windowsize", "--sync", QString::number(id), "350", QString::number(c.height)});
        const bool sized = waitFor([&] { return shown().height == c.height; }, 30000, 50);
        check(sized, what + QStringLiteral(": the window manager makes it %1 high (%2)")
                                .arg(c.height)
                                .arg(shown().height));
        const Shown s = shown();
        const int h = s.height;
        if (split) {
            check(s.split && s.ok2.bottom() == h - 13 && s.ok.top() == h - 200,
                  what + QStringLiteral(": both notes show, the lower OK in the corner (OK at "
                                        "%1, the lower OK at %2)")
                             .arg(probesteps::said(s.ok), probesteps::said(s.ok2)));
        } else {
            check(!s.split && s.ok.bottom() == h - 12 && s.ok2.top() >= h,
                  what + QStringLiteral(": OK keeps its corner and no second OK shows (OK at "
                                        "%1, the lower OK at %2)")
                             .arg(probesteps::said(s.ok), probesteps::said(s.ok2)));
        }
        if (split) {
            // The upper OK: the lower note moves up, alone.
            clickOK(true);
            waitFor([&] { return !shown().split; }, 30000, 50);
            const Shown one = shown();
            check(!one.split && one.upper == c.notes.front() && one.ok2.top() >= one.height,
                  what + QStringLiteral(": the upper OK leaves the lower note alone (\"%1\", "
                                        "the lower OK at %2 in a window %3 high)")
                             .arg(one.upper, probesteps::said(one.ok2))
                             .arg(one.height));
        }
        clickOK(true);
        const bool hidden = waitFor(
            [] {
                return onMain([] {
                    DisplayNote* note = DisplayNote::existing();
                    return !note || !note->isVisible();
                });
            },
            30000, 50);
        check(hidden, what + QStringLiteral(": the last OK hides the window"));
        if (!hidden) onMain([] { DisplayNote::existing()->close(); });
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<NoteResizeProbe>(argc, argv, [] {
        probeprogram::writeToneLibrary({{440, 2.0}, {550, 2.0}});
        return true;
    });
}
