// The Note Request window's note checked for spelling by the desktop's spell checker, on the
// program as main() builds it under a real X server and a window manager (openbox), driven by
// xdotool: a library track chosen by a click, the Note button clicked, a note typed with a
// misspelled word: the word, and it alone, is underlined with the spell checker's wave; a
// right click on it offers the dictionary's correction above the area's own items, and the
// correction clicked replaces the word, its underline gone. Needs an English dictionary
// (hunspell-en-us, which the set-up installs). Run by run_drag.sh with --wm; exit status 0
// when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// window and its menu run loops of their own there.
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdio>

#include "app/KelvaraApplication.h"
#include "controls/SpellCheck.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "platform/spelling/SpellChecker.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

const QString kTyped = QStringLiteral("Play the requets");
const QString kWrong = QStringLiteral("requets");
const QString kCorrected = QStringLiteral("Play the requests");

// The stretches of the note's first line drawn with the spell checker's underline.
QStringList underlined(const QPlainTextEdit& note) {
    QStringList words;
    const QTextBlock block = note.document()->firstBlock();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words << block.text().mid(range.start, range.length);
    return words;
}

class NoteSpellingProbe {
  public:
    explicit NoteSpellingProbe(form1& w) : w_(w) {}

    int run() {
        const QString language =
            onMain([] { return spelling::SpellChecker::instance().language(); });
        check(!language.isEmpty(), QStringLiteral("the desktop's spell checker has a dictionary"));
        if (language.isEmpty()) return 1;
        std::printf("  the dictionary: %s\n", qPrintable(language));
        if (!openTheNoteWindow()) return 1;
        typeTheNote();
        correctTheWord();
        xdriver::key(QStringLiteral("Escape"));
        check(waitFor([&] { return !note(); }, 30000),
              QStringLiteral("Escape closes the Note Request window"));
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The shown window's note, read on the main thread (shownNote there itself).
    static QPlainTextEdit* shownNote() {
        auto* dialog = probesteps::shownWindow<NoteRequestDialog>();
        return dialog ? dialog->note() : nullptr;
    }
    QPlainTextEdit* note() {
        return onMain([] { return shownNote(); });
    }

    // A click on the library's track, then on the Note button.
    bool openTheNoteWindow() {
        xdriver::xdotool(
            {"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        const QPoint row =
            onMain([&] { return probesteps::rowOnScreen(*w_.cLibrary()->list(), 1); });
        click(row, 1);
        check(waitFor([&] { return onMain([&] { return w_.currentSelectedRecord > 0; }); }, 30000),
              QStringLiteral("a click chooses the library's track"));
        click(onMain([&] { return centreOf(w_.Note()); }), 1);
        const bool shown = waitFor(
            [&] { return note() && onMain([&] { return shownNote()->hasFocus(); }); }, 10000);
        check(shown, QStringLiteral("the Note button opens the Note Request window"));
        if (!shown) return false;
        check(onMain([&] { return spellcheck::attached(*shownNote()); }),
              QStringLiteral("its note is checked for spelling"));
        return true;
    }

    void typeTheNote() {
        xdriver::type(kTyped);
        const auto marked = [&] { return onMain([&] { return underlined(*shownNote()); }); };
        waitFor(
            [&] {
                return onMain([&] { return shownNote()->toPlainText() == kTyped; }) &&
                       !marked().isEmpty();
            },
            30000);
        check(marked() == QStringList{kWrong},
              QStringLiteral("the misspelled word alone is underlined: %1")
                  .arg(marked().join(QStringLiteral(", "))));
    }

    // A right click in the middle of the word; the correction clicked in the menu.
    void correctTheWord() {
        const QPoint word = onMain([&] {
            QPlainTextEdit& area = *shownNote();
            QTextCursor at(area.document());
            at.setPosition(int(kTyped.indexOf(kWrong)) + 3);
            return area.viewport()->mapToGlobal(area.cursorRect(at).center());
        });
        click(word, 3);
        const auto shownMenu = [] {
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        };
        const bool shown = waitFor(
            [&] { return onMain([&] { return shownMenu() && shownMenu()->isVisible(); }); }, 30000);
        check(shown, QStringLiteral("a right click on the word opens the note's menu"));
        if (!shown) return;
        const QPoint correction = onMain([&] {
            QMenu& m = *shownMenu();
            const QList<QAction*> actions = m.actions();
            std::printf("  the menu:");
            for (QAction* a : actions) std::printf(" [%s]", qPrintable(a->text()));
            std::printf("\n");
            for (QAction* a : actions)
                if (a->text() == QLatin1String("requests"))
                    return m.mapToGlobal(m.actionGeometry(a).center());
            return QPoint();
        });
        check(!correction.isNull(), QStringLiteral("the menu offers the correction \"requests\""));
        if (correction.isNull()) {
            xdriver::key(QStringLiteral("Escape"));
            return;
        }
        click(correction, 1);
        check(waitFor(
                  [&] { return onMain([&] { return shownNote()->toPlainText() == kCorrected; }); },
                  30000),
              QStringLiteral("the correction clicked replaces the word: \"%1\"").arg(onMain([&] {
                  return shownNote()->toPlainText();
              })));
        check(onMain([&] { return underlined(*shownNote()).isEmpty(); }),
              QStringLiteral("... and nothing is underlined any more"));
    }

    static QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    // A click there (no --sync: a pointer already there would never be seen to move).
    static void click(QPoint at, int button) {
        xdriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep",
                          "0.3", "click", QString::number(button)});
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<NoteSpellingProbe>(argc, argv, [] {
        probeprogram::writeToneLibrary({{440, 30}});
        return true;
    });
}
