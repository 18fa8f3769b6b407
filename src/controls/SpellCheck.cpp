/*
 * Underlines misspelled words in a plain-text area and puts corrections at the top of its context
 * menu. attach hangs a highlighter on the area's document and routes context menu requests to
 * contextMenu. Highlighter and menu find words with the same pattern, so what is underlined is
 * also what the menu corrects.
 */
#include "controls/SpellCheck.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>

#include "core/CatchAll.h"
#include "platform/spelling/SpellChecker.h"

namespace spellcheck {
namespace {

using spelling::SpellChecker;

// A word: letters (with their marks), apostrophes inside; digits make no word to check.
const QRegularExpression& wordPattern() {
    // "don't" is one match, with either apostrophe; the closing one in "dogs'" stays outside, and
    // "mp3" yields "mp".
    static const QRegularExpression pattern(
        QStringLiteral("[\\p{L}\\p{M}]+(?:['\\x{2019}][\\p{L}\\p{M}]+)*"));
    return pattern;
}

class Highlighter final : public QSyntaxHighlighter {
  public:
    explicit Highlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
        setObjectName(QStringLiteral("spellCheck"));
        misspelled_.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        misspelled_.setUnderlineColor(Qt::red);
    }

  protected:
    void highlightBlock(const QString& text) override {
        catchAll("spellcheck.highlightBlock", [&] {
            const SpellChecker& checker = SpellChecker::instance();
            for (auto it = wordPattern().globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch word = it.next();
                if (!checker.correct(word.captured()))
                    setFormat(int(word.capturedStart()), int(word.capturedLength()), misspelled_);
            }
        });
    }

  private:
    QTextCharFormat misspelled_;
};

// Highlighter has no Q_OBJECT macro, so the type alone would match any QSyntaxHighlighter; the
// object name singles this one out.
Highlighter* highlighterOf(const QPlainTextEdit& area) {
    return area.document()->findChild<Highlighter*>(QStringLiteral("spellCheck"),
                                                    Qt::FindDirectChildrenOnly);
}

// The word at a place of the text, selected in the cursor given back; none (no selection)
// where the place holds no word.
QTextCursor wordAt(const QPlainTextEdit& area, const QPoint& pos) {
    const QTextCursor at = area.cursorForPosition(pos);
    const QTextBlock block = at.block();
    const int inBlock = at.positionInBlock();
    for (auto it = wordPattern().globalMatch(block.text()); it.hasNext();) {
        const QRegularExpressionMatch word = it.next();
        // Both ends count, so a click just behind the last letter still finds the word.
        if (inBlock < word.capturedStart() || inBlock > word.capturedEnd()) continue;
        QTextCursor found(area.document());
        // Match offsets are relative to the block: in a block starting at 100, a word at 4 to 9 is
        // selected from 104 to 109.
        found.setPosition(block.position() + int(word.capturedStart()));
        found.setPosition(block.position() + int(word.capturedEnd()), QTextCursor::KeepAnchor);
        return found;
    }
    return QTextCursor(area.document());
}

}  // namespace

void attach(QPlainTextEdit& area) {
    // A second attach must stop here, or the menu would be connected and shown twice.
    if (!SpellChecker::instance().available() || highlighterOf(area)) return;
    // The document becomes the highlighter's parent and deletes it.
    new Highlighter(area.document());
    area.setContextMenuPolicy(Qt::CustomContextMenu);
    // With the area as context object the connection ends with it, which the captured reference
    // relies on.
    QObject::connect(&area, &QWidget::customContextMenuRequested, &area, [&area](QPoint pos) {
        catchAll("spellcheck.contextMenu", [&] {
            QMenu* menu = contextMenu(area, pos);
            menu->exec(area.viewport()->mapToGlobal(pos));
            delete menu;
        });
    });
}

bool attached(const QPlainTextEdit& area) { return highlighterOf(area) != nullptr; }

QMenu* contextMenu(QPlainTextEdit& area, const QPoint& pos) {
    QMenu* menu = area.createStandardContextMenu(pos);
    const QTextCursor word = wordAt(area, pos);
    const QString text = word.selectedText();
    if (text.isEmpty() || SpellChecker::instance().correct(text)) return menu;
    // Null when the standard menu is empty; insertAction then appends. Inserting each correction
    // before this same item keeps the dictionary's order.
    QAction* first = menu->actions().value(0);
    const QStringList corrections = SpellChecker::instance().suggestions(text);
    for (const QString& correction : corrections) {
        QAction* replace = new QAction(correction, menu);
        QObject::connect(replace, &QAction::triggered, &area, [&area, word, correction] {
            // The captured cursor is const inside the lambda, so a copy is edited. Its selection
            // still covers the word, and insertText replaces that selection.
            QTextCursor edit = word;
            edit.insertText(correction);
            area.setTextCursor(edit);
        });
        menu->insertAction(first, replace);
    }
    if (corrections.isEmpty()) {
        QAction* none = new QAction(QStringLiteral("No Guesses Found"), menu);
        none->setEnabled(false);
        menu->insertAction(first, none);
    }
    menu->insertSeparator(first);
    return menu;
}

}  // namespace spellcheck
