// Text put inside script strings: each character that could end the string, the line or the
// enclosing <script> element is escaped, everything else passes as it stands.
#include <gtest/gtest.h>

#include "core/ScriptText.h"

namespace {

TEST(ScriptText, EscapesWhatWouldEndTheStringTheLineOrTheScript) {
    const struct {
        QString text, escaped;
    } cases[] = {
        {QStringLiteral("Ana Silva - Café"), QStringLiteral("Ana Silva - Café")},
        {QStringLiteral("it's \"live\""), QStringLiteral("it\\'s \\\"live\\\"")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("one\ntwo\rthree"), QStringLiteral("one\\ntwo\\rthree")},
        {QStringLiteral("</script><b>"), QStringLiteral("\\x3C/script\\x3E\\x3Cb\\x3E")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
        {QStringLiteral("tab\there") + QChar(0x01), QStringLiteral("tab\\u0009here\\u0001")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scripttext::escaped(c.text), c.escaped) << c.text.toStdString();
        EXPECT_EQ(scripttext::quoted(c.text), u'\'' + c.escaped + u'\'');
    }
}

}  // namespace
