// The shared alert shows its text whole in both its forms, the program's own window and the
// platform's message box: a text longer than the own window's room grows the window to it,
// and one taller than the screen scrolls, the window and its buttons on the screen. A notice
// whose text takes longer to read than its time stays up for its reading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "controls/NoticeFit.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtext.h"
#include "controls/bigtextForm.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "support/ThemedButtons.h"

namespace {

// What the alert on screen shows of its text, read once it is shown.
struct Shown {
    QRect window;         // its frame, on the screen
    QRect okButton;       // in the window
    int textNeeds = 0;    // the text's height at the width it wraps at
    int textHas = 0;      // the height the text is laid out at
    int textInSight = 0;  // the height of the text's room that shows
    bool scrollBar = false;
    bool scrollReaches = false;  // the scroll bar's range takes in the text's end
};

// The alert's text label (the taller one of a message box) and the button that answers it.
QLabel* textOf(QWidget& alert) {
    if (auto* own = qobject_cast<bigtextForm*>(&alert)) return own->Label1;
    QLabel* taller = nullptr;
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"})
        if (auto* label = alert.findChild<QLabel*>(QLatin1String(name));
            label && label->isVisible() && (!taller || label->height() > taller->height()))
            taller = label;
    return taller;
}

QWidget* okOf(QWidget& alert) {
    if (auto* own = qobject_cast<bigtextForm*>(&alert)) return own->bOK;
    return static_cast<QMessageBox&>(alert).buttons().value(0);
}

void answer(QWidget& alert) {
    if (auto* own = qobject_cast<bigtextForm*>(&alert))
        ThemedButtons::click(own->bOK);
    else
        static_cast<QAbstractButton*>(okOf(alert))->click();
}

Shown readShown(QWidget& alert) {
    Shown shown;
    shown.window = alert.frameGeometry();
    QWidget* ok = okOf(alert);
    shown.okButton = QRect(ok->mapTo(&alert, QPoint(0, 0)), ok->size());
    QLabel* text = textOf(alert);
    shown.textNeeds = text->heightForWidth(text->width());
    shown.textHas = text->height();
    QRect room(text->mapTo(&alert, QPoint(0, 0)), text->size());
    if (auto* area = qobject_cast<QScrollArea*>(text->parentWidget()->parentWidget())) {
        room = QRect(area->viewport()->mapTo(&alert, QPoint(0, 0)), area->viewport()->size());
        shown.scrollBar = area->verticalScrollBar()->isVisible();
        shown.scrollReaches =
            area->verticalScrollBar()->maximum() + area->viewport()->height() >= text->height();
    }
    shown.textInSight = (room & alert.rect()).height();
    return shown;
}

// The text of an alert, `lines` lines of a setting's name each.
QString linesOf(int lines) {
    QStringList all{QStringLiteral("There was a problem updating the Kelvara Preferences file.")};
    for (int i = 1; i < lines; ++i)
        all << QStringLiteral("Not kept: main window position %1, master volume, segue fade")
                   .arg(i);
    return all.join(u'\n');
}

struct BothForms : testing::TestWithParam<double> {
    double version = encodedecode::macOSVersion();
    void SetUp() override { encodedecode::setmacOSVersion(GetParam()); }
    void TearDown() override {
        encodedecode::setmacOSVersion(version);
        bigtext::instance().noticeSeconds = bigtext::kNoticeSeconds;
        bigtext::instance().readingPace = noticefit::kReadingPace;
    }
    // The notice shown with `message`, read once it shows and answered.
    Shown notice(const QString& message) {
        Shown shown;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* alert = QApplication::activeModalWidget();
            if (!alert || !alert->isVisible() || seen) return;
            // The message box fits itself once shown: it is read once it has.
            if (!qobject_cast<bigtextForm*>(alert) && !alert->property(noticefit::kFitted).toBool())
                return;
            seen = true;
            shown = readShown(*alert);
            answer(*alert);
        });
        poll.start(20);
        bigtext::instance().dialog(message);
        EXPECT_TRUE(seen);
        return shown;
    }
};

TEST_P(BothForms, TheTextShowsWholeOrScrollsWithTheWindowOnTheScreen) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const struct Case {
        int lines;
        bool scrolls;
    } cases[] = {{1, false}, {12, false}, {200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const Shown shown = notice(linesOf(c.lines));
        EXPECT_EQ(shown.scrollBar, c.scrolls);
        if (c.scrolls) {
            EXPECT_TRUE(shown.scrollReaches);
            EXPECT_GE(shown.textHas, shown.textNeeds);
        } else {
            EXPECT_GE(shown.textInSight, shown.textNeeds);
        }
        EXPECT_TRUE(screen.contains(shown.window))
            << shown.window.height() << " of the screen's " << screen.height();
        EXPECT_TRUE(QRect(QPoint(0, 0), shown.window.size()).contains(shown.okButton));
    }
}

// A notice whose text takes longer to read than its own time stays up for its reading, and
// is said to have closed by itself after that time.
TEST_P(BothForms, ALongTextKeepsItsNoticeUpForItsReading) {
    bigtext& alert = bigtext::instance();
    alert.noticeSeconds = 1;
    alert.readingPace = 20;
    const QString text = QStringLiteral("The settings file could not be written: 54 letters.");
    ASSERT_EQ(noticefit::shownSeconds(text, 1, 20), 3);
    UiServicesDouble ui;
    QElapsedTimer up;
    up.start();
    EXPECT_EQ(alert.dialog(text, 1, QString(), QString(), false), 2);
    EXPECT_GE(up.elapsed(), 3000 * 95 / 100);  // a coarse timer may end 5 % early
    ASSERT_EQ(ui.logLines.size(), 1);
    EXPECT_TRUE(ui.logLines[0].contains(QStringLiteral("closed by itself after 3 seconds")))
        << ui.logLines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(OwnAndPlatform, BothForms, testing::Values(10.0, 11.0));

TEST(NoticeFit, ShownSecondsGrowWithTheTextUpToTheLongest) {
    const struct Case {
        qsizetype letters;
        int own, shown;
    } cases[] = {
        {24, 10, 10},   // read within its own time
        {600, 10, 50},  // 12 letters a second
        {600, 60, 60},  // its own time is longer
        {9000, 10, noticefit::kLongestReadingSeconds},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noticefit::shownSeconds(QString(c.letters, u'x'), c.own), c.shown) << c.letters;
}

}  // namespace
