// Spell checking of a text area through the desktop's spell checker: the words its dictionary
// does not know, and only those, are underlined as they are typed, and the area's menu at a
// misspelled word offers the corrections first, the one chosen replacing the word. Skipped
// where no English dictionary is installed (the set-up installs hunspell-en-us).
#include <gtest/gtest.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "controls/SpellCheck.h"
#include "platform/spelling/SpellChecker.h"

namespace {

QStringList underlined(const QPlainTextEdit& area) {
    QStringList words;
    for (QTextBlock b = area.document()->firstBlock(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << b.text().mid(r.start, r.length);
    return words;
}

class SpellCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!spelling::SpellChecker::instance().language().startsWith(QLatin1String("en")))
            GTEST_SKIP() << "no English dictionary installed";
        spellcheck::attach(area);
    }
    QPlainTextEdit area;
};

TEST_F(SpellCheckTest, OnlyUnknownWordsAreUnderlined) {
    const struct {
        const char* text;
        QStringList marked;
    } cases[] = {
        {"Play the requets", {"requets"}},
        {"don't stop, it's 10 o'clock", {}},                   // apostrophes inside words, digits
        {"Teh song\nfor Anna's birtday", {"Teh", "birtday"}},  // every line
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        area.setPlainText(QString::fromUtf8(c.text));
        EXPECT_EQ(underlined(area), c.marked);
    }
    EXPECT_TRUE(spellcheck::attached(area));
}

TEST_F(SpellCheckTest, TheMenuAtAMisspelledWordOffersItsCorrectionsFirst) {
    area.setPlainText(QStringLiteral("Play the requets"));
    area.resize(300, 100);
    const auto pointAt = [&](int position) {
        QTextCursor at(area.document());
        at.setPosition(position);
        return area.cursorRect(at).center();
    };
    std::unique_ptr<QMenu> menu(spellcheck::contextMenu(area, pointAt(11)));
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 2);
    QAction* requests = nullptr;
    for (QAction* a : actions) {
        if (a->isSeparator()) break;  // the corrections end at the first separator
        if (a->text() == QLatin1String("requests")) requests = a;
    }
    ASSERT_NE(requests, nullptr);
    requests->trigger();
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Play the requests"));
    EXPECT_TRUE(underlined(area).isEmpty());
    // At a word spelled right, the area's own menu alone.
    std::unique_ptr<QMenu> own(spellcheck::contextMenu(area, pointAt(1)));
    std::unique_ptr<QMenu> standard(area.createStandardContextMenu());
    EXPECT_EQ(own->actions().size(), standard->actions().size());
}

}  // namespace
