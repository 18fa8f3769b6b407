// The web commands that put a row next (InsertBreak, insert, InsertCategory) on the program as
// main() builds it, its real server asked with the keyring's token, while the idle deck's
// track, started there by hand, is heard with the crossfader in the middle: the replace
// question shows on the station's screen and the track plays on until the operator answers;
// the request is told what became of its insert. The program goes on meanwhile (the main loop,
// the other requests), a second insert is told at once that one waits, and a question that
// would stand over other work waits for it to end. A segue while the question waits takes the
// heard track on air: the question goes by itself and the insert goes in next. The steps run on a
// thread of their own, beside the main thread's loops (the question's own among them).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <optional>

#include "StationProgram.h"
#include "app/menus/MenuMainWindow.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "network/WebCommandServer.h"
#include "network/WebCommandToken.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "support/QuestionBeside.h"
#include "support/TestKeyring.h"
#include "support/WebCommandAnswer.h"

namespace {

using probesteps::onMain;
using namespace questionbeside;

const QByteArray kKept = "Insert Break cancelled: the track that is playing was kept";

class WebInsertQuestion : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
        s.emplace(
            4, 90,
            OpenedProgram::StoredSettings{{SettingsIds::WebCommandsPort, QString::number(port)}});
        ASSERT_TRUE(s->ready(4));
        w = s->w;
        network::network1::instance().EnableWebCommands->setChecked(true);
        ASSERT_TRUE(
            waitUntil([] { return network::network1::instance().listensWithToken(); }, 30000));
        token = network::webCommandToken().value_or(QByteArray());
        ASSERT_FALSE(token.isEmpty());
        // The first track on air, the second cued on the idle deck and started there by its
        // Play button, heard with the crossfader in the middle; the third waits in the library,
        // the one track of the category "Pop".
        zuDb& db = zuDbMod::zuData();
        db.categories(s->tracks[2], 0, QStringLiteral("Pop"));
        db.addCategory(QStringLiteral("Pop"));
        db.shoeboxRefresh();
        s->queue({s->tracks[0], s->tracks[1]});
        ASSERT_TRUE(s->play());
        ASSERT_TRUE(s->cued(s->tracks[1]));
        w->mixlevel = 128;
        idle = w->DeckNext;
        OpenedProgram::press(idle->playbutt);
        ASSERT_TRUE(waitUntil([&] { return idle->playing && idle->player()->isPlaying(); }));
        warning = idle->isLeftController() ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                           : TR::TRWarning_TheRightDeckIsPlaying_();
    }

    // What the idle deck plays and what is next in the playlist, read on the main thread from
    // the steps' thread.
    bool idlePlays() {
        return onMain([&] { return idle->playing && idle->dbRecord() == s->tracks[1]; });
    }
    std::int64_t next() {
        return onMain([&] { return s->playlist().CuedRecord(1); });
    }
    double onAirPosition() {
        return onMain([&] { return w->movieticks; });
    }
    std::unique_ptr<QTcpSocket> askForABreak() {
        return sendWebCommand(port, "/InsertBreak", token);
    }
    // An insert asked for over the web by `path`, whose replies begin with `name`, answered
    // Cancel (the heard track is kept), then asked for again and answered Replace: `inserted`
    // is next, with the row meta "category" `category`.
    struct Asked {
        QByteArray path, name;
        std::int64_t inserted;
        QString category;
    };
    void cancelThenReplace(const Asked& asked);
    // The same insert asked for, and the program's own segue (asked for over the web) while its
    // question waits.
    void segueUnderTheQuestion(const Asked& asked);

    PrivateKeyring keyring;  // before the program, which keeps its token there
    quint16 port = freeLoopbackPort();
    std::optional<StationProgram> s;
    form1* w = nullptr;
    Controler* idle = nullptr;
    QByteArray token;
    QString warning;
};

void WebInsertQuestion::cancelThenReplace(const Asked& asked) {
    const std::int64_t heard = s->tracks[1];
    ASSERT_TRUE(runBeside([&] {
        // Cancel: nothing changes, and the request is told so.
        std::unique_ptr<QTcpSocket> first = sendWebCommand(port, asked.path, token);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(warning); }))
            << "no question came: " << alertText().toStdString();
        EXPECT_TRUE(alertText().contains(TR::TRAreYouSureYouWantToStopAndReplaceThisTrack_()));
        // While it waits, past the server's time for a main window to answer: the main loop
        // plays on, the other requests are answered, and a second insert is refused at once.
        const double from = onAirPosition();
        EXPECT_EQ(webCommand(port, "/RulesStatus", {}).body, "Rules off");
        EXPECT_EQ(webCommand(port, "/RulesOn", token).body, "Rules on");
        EXPECT_TRUE(onMain([] { return Seam<AutomationSwitches>::get().RulesEnabled(); }));
        const WebCommandAnswer second = webCommand(port, "/InsertBreak", token);
        EXPECT_EQ(second.status, 409);
        EXPECT_EQ(second.body,
                  "Insert Break not done: another one waits for the operator's answer");
        // The server's own time for the station's answer is what must pass unanswered.
        QThread::msleep(network::WebCommandServer::Options{}.replyTimeoutMs + 1000);
        EXPECT_EQ(webAnswerSoFar(*first).status, 0) << "answered before the operator was";
        EXPECT_TRUE(pollUntil([&] { return onAirPosition() > from + 8; }, 60000))
            << "the main loop stood still under the question";
        EXPECT_TRUE(idlePlays());
        EXPECT_EQ(next(), heard);
        ASSERT_TRUE(clickAlert(TR::TRCancel()));
        const WebCommandAnswer kept = webAnswerOf(*first);
        EXPECT_EQ(kept.status, 409);
        EXPECT_EQ(kept.body, asked.name + " cancelled: the track that is playing was kept");
        // A cue asked for the kept track shows as cue work until the deck has changed.
        EXPECT_TRUE(pollUntil([&] { return onMain([&] { return !w->cueNextIsDirty(); }); }, 60000));
        EXPECT_TRUE(idlePlays()) << "the kept track was cued again";
        EXPECT_EQ(next(), heard);
        EXPECT_TRUE(alertText().isEmpty()) << "asked twice";

        // Replace: the insert goes in at the next position and the heard track stops.
        std::unique_ptr<QTcpSocket> again = sendWebCommand(port, asked.path, token);
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(warning); }));
        EXPECT_TRUE(idlePlays());
        ASSERT_TRUE(clickAlert(TR::TRReplace()));
        const WebCommandAnswer inserted = webAnswerOf(*again);
        EXPECT_EQ(inserted.status, 200);
        EXPECT_EQ(inserted.body, asked.name + " complete");
        EXPECT_EQ(next(), asked.inserted);
        EXPECT_EQ(onMain([&] { return s->playlist().CuedRecord(2); }), heard);
        EXPECT_EQ(onMain([&] {
                      return s->playlist().rowMeta(s->playlist().cueOffset + 1,
                                                   QStringLiteral("category"));
                  }),
                  asked.category);
        EXPECT_TRUE(pollUntil([&] {
            return onMain([&] {
                return !idle->playing && (asked.inserted < 1 || idle->dbRecord() == asked.inserted);
            });
        })) << "the track the operator let go plays on, or the idle deck does not take the insert";
    }));
}

void WebInsertQuestion::segueUnderTheQuestion(const Asked& asked) {
    const std::int64_t heard = s->tracks[1], after = s->tracks[3];
    // A row after the heard track, so that the next row and the last row are not the same.
    s->playlist().insertRows({after}, s->playlist().cueCount() + 1, {QString()}, false);
    s->playlist().Draw();
    ASSERT_TRUE(runBeside([&] {
        std::unique_ptr<QTcpSocket> request = sendWebCommand(port, asked.path, token);
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(warning); }))
            << "no question came: " << alertText().toStdString();
        EXPECT_EQ(webCommand(port, "/Segue", token).body, "Segue complete");
        // The heard track is on air now: nothing is left that the insert would cut.
        EXPECT_TRUE(pollUntil([&] {
            return onMain([&] {
                return w->DeckCurrent->playing && w->DeckCurrent->dbRecord() == heard &&
                       !w->nextSongInProgress;
            });
        })) << "the segue did not put the heard track on air";
        EXPECT_TRUE(pollUntil([] { return alertText().isEmpty(); }))
            << "the question stayed up: " << alertText().toStdString();
        const WebCommandAnswer told = webAnswerOf(*request);
        EXPECT_EQ(told.status, 200);
        EXPECT_EQ(told.body, asked.name + " complete");
        EXPECT_EQ(next(), asked.inserted);
        EXPECT_EQ(onMain([&] { return s->playlist().CuedRecord(2); }), after)
            << "the insert did not go in next";
        EXPECT_EQ(onMain([&] { return s->playlist().cueCount(); }), 2);
        EXPECT_TRUE(onMain([&] {
            return w->DeckCurrent->playing && w->DeckCurrent->dbRecord() == heard;
        })) << "the track the segue put on air was cut";
        EXPECT_TRUE(pollUntil([&] {
            return onMain([&] {
                return !w->DeckNext->playing &&
                       (asked.inserted < 1 || w->DeckNext->dbRecord() == asked.inserted);
            });
        })) << "the idle deck does not take the insert";
    }));
}

TEST_F(WebInsertQuestion, ABreakWaitsForTheOperatorsAnswer) {
    cancelThenReplace({"/InsertBreak", "Insert Break", -1, QString()});
}

TEST_F(WebInsertQuestion, ATrackFoundByItsTextWaitsForTheOperatorsAnswer) {
    cancelThenReplace({"/insert/Track%2003", "Insert", s->tracks[2], QString()});
}

TEST_F(WebInsertQuestion, ACategorysTrackWaitsForTheOperatorsAnswer) {
    cancelThenReplace(
        {"/InsertCategory/Pop", "Insert Category", s->tracks[2], QStringLiteral("Pop")});
}

TEST_F(WebInsertQuestion, ASegueUnderItsQuestionPutsTheBreakNext) {
    segueUnderTheQuestion({"/InsertBreak", "Insert Break", -1, QString()});
}

TEST_F(WebInsertQuestion, ASegueUnderItsQuestionPutsTheTrackFoundNext) {
    segueUnderTheQuestion({"/insert/Track%2003", "Insert", s->tracks[2], QString()});
}

TEST_F(WebInsertQuestion, ASegueUnderItsQuestionPutsTheCategorysTrackNext) {
    segueUnderTheQuestion({"/InsertCategory/Pop", "Insert Category", s->tracks[2], QString()});
}

// A break asked for while another alert waits for its answer: its question comes once that
// alert has gone, never inside it (where the shared alert would refuse it unseen).
TEST_F(WebInsertQuestion, TheQuestionWaitsForTheAlertOnTheScreen) {
    const QString notice = QStringLiteral("The library was saved elsewhere.");
    QTimer::singleShot(0, [&] { Seam<encodedecode::AlertService>::get().dialog(notice); });
    ASSERT_TRUE(runBeside([&] {
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(notice); }));
        std::unique_ptr<QTcpSocket> request = askForABreak();
        ASSERT_NE(request, nullptr);
        // A second break, refused for the first that waits, was carried out after it on the
        // main thread: an answer to the first would have come before this one.
        const WebCommandAnswer second = webCommand(port, "/InsertBreak", token);
        EXPECT_EQ(second.status, 409);
        EXPECT_EQ(second.body,
                  "Insert Break not done: another one waits for the operator's answer");
        EXPECT_EQ(webAnswerSoFar(*request).status, 0) << "told before anybody was asked";
        EXPECT_TRUE(alertText().contains(notice));
        ASSERT_TRUE(clickAlert(TR::TROK()));
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(warning); }))
            << "no question after the notice: " << alertText().toStdString();
        EXPECT_TRUE(idlePlays());
        ASSERT_TRUE(clickAlert(TR::TRCancel()));
        EXPECT_EQ(webAnswerOf(*request).body, kKept);
    }));
    EXPECT_TRUE(idle->playing);
    EXPECT_EQ(s->playlist().CuedRecord(1), s->tracks[1]);
}

}  // namespace
