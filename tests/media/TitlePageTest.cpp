// The title page filled from the options: each option's placeholders, the colours, the
// pictures as data addresses and the script calls that carry track texts to the page.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "media/titles/TitlePage.h"

using videotitles::TitlePageOptions;

namespace {

// Starts from the default options, so a case states just what differs from them, and a case with
// an empty change tests the defaults themselves.
QString filled(const std::function<void(TitlePageOptions&)>& change) {
    TitlePageOptions o;
    change(o);
    return videotitles::fillTitlePage(videotitles::titlePageTemplate(), o);
}

// The name is printed when a check fails. The texts in present must match in letter case; those in
// absent are looked for in any case.
struct FillCase {
    const char* name;
    std::function<void(TitlePageOptions&)> change;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

}  // namespace

// Each case fills a fresh page from the template, so no option carries over to the next. The
// logo's left margin for right alignment is 100 - size - position: 100 - 15 - 5 = 80. The turning
// times fit (300 - speed) / 10 and (300 - speed) / 30: speed 150 gives 15 and 5, speed 0 gives 30
// and 10, and speed 300 gives 0 for both.
TEST(TitlePage, EachOptionFillsItsPlaceholders) {
    const std::vector<FillCase> cases = {
        {"logo right 15 + 5 gives a left margin of 80",
         [](TitlePageOptions&) {},
         {"margin-right: 0%; margin-left: 80%;", "float: right; right;", "width: 15%;"},
         {}},
        {"logo left at 5",
         [](TitlePageOptions& o) { o.logoAlign = 1; },
         {"margin-right: 0%; margin-left: 5%;", "float: right; left;"},
         {}},
        {"logo right 30 at 100 goes past the left edge",
         [](TitlePageOptions& o) {
             // 100 - 30 - 100 = -30: the margin is written as it comes out, not held at zero.
             o.logoSize = 30;
             o.logoPosX = 100;
         },
         {"margin-left: -30%;"},
         {}},
        {"an unknown logo alignment leaves its placeholders",
         [](TitlePageOptions& o) { o.logoAlign = -1; },
         {"#LogoBugAlign#", "#LogoBugOffsetX2#"},
         {}},
        {"text right at 5 is 95 wide (the lower-case placeholder is found)",
         [](TitlePageOptions& o) { o.textAlign = 1; },
         {"width: 95%;", "text-align: right;", "margin-left: 0%;"},
         {"#textOffsetX2#"}},
        {"text left at 5 is automatic in width",
         [](TitlePageOptions&) {},
         {"width: auto;%;", "text-align: left;", "margin-left: 5%;"},
         {}},
        {"text centred",
         [](TitlePageOptions& o) { o.textAlign = 2; },
         {"width: auto;%;", "text-align: center;", "margin-left: 0%;"},
         {}},
        {"spin speed 150: 15 s and 5 s",
         [](TitlePageOptions&) {},
         {"rotateBugXY 15s", "rotateBugZ 5s"},
         {}},
        {"spin speed 0: 30 s and 10 s",
         [](TitlePageOptions& o) { o.spinSpeed = 0; },
         {"rotateBugXY 30s", "rotateBugZ 10s"},
         {}},
        {"spin speed 300: no turning",
         [](TitlePageOptions& o) { o.spinSpeed = 300; },
         {"rotateBugXY 0s", "rotateBugZ 0s"},
         {}},
        {"spin X only; Z off keeps the marker in the keyframes' name",
         [](TitlePageOptions& o) { o.spinX = true; },
         {"rotateX(360deg) rotateY(0deg)", "@keyframes #SpinZ#rotateBugZ"},
         {"#SpinX#", "#SpinY#"}},
        {"spin Z on names the keyframes",
         [](TitlePageOptions& o) { o.spinZ = true; },
         {"@keyframes rotateBugZ"},
         {"#SpinZ#"}},
        {"animation, duration, typeface and size",
         [](TitlePageOptions& o) {
             // Style 4 is written as "spinin", and a duration of 0 still gives a valid "0s"
             // instead of an empty value.
             o.animationStyle = 4;
             o.duration = 0;
             o.textFont = QStringLiteral("DejaVu Sans");
             o.textSize = 42;
         },
         {"animation: spinin 0s", "font-family: DejaVu Sans;", "font-size: 42px;"},
         {}},
        {"an animation without a choice leaves its placeholder",
         [](TitlePageOptions& o) { o.animationStyle = -1; },
         {"animation: #TextAnimation# "},
         {}},
        {"album and cover on, year off",
         [](TitlePageOptions& o) { o.includeCoverArt = true; },
         {"'true' == 'true' && artwork", "'#ShowYear#' == 'true'"},
         {"#ShowAlbum#", "#ShowCover#"}},
        {"colours",
         [](TitlePageOptions& o) { o.textColor = QColor(255, 5, 0); },
         {"color: #FF0500;", "color: #EB0000;"},
         {"#TextColor"}},
    };
    for (const FillCase& c : cases) {
        const QString page = filled(c.change);
        for (const char* text : c.present)
            EXPECT_TRUE(page.contains(QLatin1String(text))) << c.name << ": lacks " << text;
        // The search ignores letter case because the template spells some markers differently,
        // such as "#textOffsetX2#"; a case-sensitive search could miss one that was left unfilled.
        for (const char* text : c.absent)
            EXPECT_FALSE(page.contains(QLatin1String(text), Qt::CaseInsensitive))
                << c.name << ": still has " << text;
    }
}

// Two different addresses are used, so that a picture put in the other one's place would fail the
// test.
TEST(TitlePage, PicturesGoInAsTheyAreAndTheTemplateKeepsItsLineBreaks) {
    const QString page = filled([](TitlePageOptions& o) {
        o.backgroundUrl = QStringLiteral("data:image/png;base64,QUJD");
        o.logoUrl = QStringLiteral("data:image/jpeg;base64,REVG");
    });
    EXPECT_TRUE(page.contains(QLatin1String("url(data:image/png;base64,QUJD)")));
    EXPECT_TRUE(page.contains(QLatin1String("<img src=\"data:image/jpeg;base64,REVG\" alt=\"\">")));
    // The page's lines end in a carriage return alone, so a line feed anywhere would mean that the
    // breaks had been converted.
    EXPECT_FALSE(page.contains(QLatin1Char('\n')));
    EXPECT_TRUE(page.contains(QLatin1Char('\r')));
}

TEST(TitlePage, ColoursAreSixHexDigitsAndTheDarkerOneStopsAtZero) {
    EXPECT_EQ(videotitles::hexColor(QColor(255, 255, 255)), "FFFFFF");
    EXPECT_EQ(videotitles::hexColor(QColor(255, 255, 255), 20), "EBEBEB");
    EXPECT_EQ(videotitles::hexColor(QColor(255, 5, 0)), "FF0500");
    EXPECT_EQ(videotitles::hexColor(QColor(19, 20, 200), 20), "0000B4");
}

// The type in the address comes from the file's name, not from its content, as the same three
// bytes are given three different types. "JPG" becomes "jpeg", while "PNG" keeps its capitals and
// a name without an extension leaves the type empty.
TEST(TitlePage, PicturesBecomeDataAddressesByTheirExtension) {
    QTemporaryDir dir;
    // The file is closed, and its bytes written out, when f goes out of scope at the return, so
    // GetImageData() reads it complete.
    const auto file = [&](const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ABC");
        return QFileInfo(f.fileName());
    };
    EXPECT_EQ(videotitles::GetImageData(file("logo.PNG")), "data:image/PNG;base64,QUJD");
    EXPECT_EQ(videotitles::GetImageData(file("cover.JPG")), "data:image/jpeg;base64,QUJD");
    EXPECT_EQ(videotitles::GetImageData(file("bare")), "data:image/;base64,QUJD");
    // A missing file, an empty file info and a directory each give an empty text, with no "data:"
    // prefix that a page could take for a picture.
    EXPECT_EQ(videotitles::GetImageData(QFileInfo(dir.filePath("gone.png"))), "");
    EXPECT_EQ(videotitles::GetImageData(QFileInfo()), "");
    EXPECT_EQ(videotitles::GetImageData(QFileInfo(dir.path())), "");
}

// The text sits between single quotes, so quotes, backslashes and line breaks must be escaped,
// including U+2028, which older JavaScript engines treat as a line end. Backslashes need it as
// much as quotes do: were only the quote escaped, a text starting \' would become \\' and close
// the literal early. Markup such as <b> passes unchanged, and an empty text still makes a complete
// call.
TEST(TitlePage, ScriptCallsCarryAnyTextInsideTheirLiteral) {
    const struct {
        QString value;
        QString call;
    } cases[] = {
        {QStringLiteral("Plain"), QStringLiteral("setTitle('Plain');")},
        {QStringLiteral("Don't Stop"), QStringLiteral("setTitle('Don\\'t Stop');")},
        {QStringLiteral("a\\b"), QStringLiteral("setTitle('a\\\\b');")},
        {QStringLiteral("one\r\ntwo"), QStringLiteral("setTitle('one\\r\\ntwo');")},
        {QStringLiteral("x") + QChar(0x2028) + QStringLiteral("y"),
         QStringLiteral("setTitle('x\\u2028y');")},
        {QStringLiteral("\\'); alert(1); ('"),
         QStringLiteral("setTitle('\\\\\\'); alert(1); (\\'');")},
        {QStringLiteral("<b>Bold</b> & Co"), QStringLiteral("setTitle('<b>Bold</b> & Co');")},
        {QString(), QStringLiteral("setTitle('');")},
    };
    // The function name is the same in each case, so a difference can come only from how the value
    // is written.
    for (const auto& c : cases)
        EXPECT_EQ(videotitles::pageCall(QStringLiteral("setTitle"), c.value), c.call)
            << c.value.toStdString();
}
