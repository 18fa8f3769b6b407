// The web command server as the program builds it: off at a new library's first start, on at
// an existing library's, switched on and off by the network window's check box (setting
// 3209), on the port the settings name, with the keyring's token, acting on the real main
// window, which draws what the commands change.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "StationProgram.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuListModel.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "network/WebCommandToken.h"
#include "network/network1.h"
#include "support/PaintedRows.h"
#include "support/ProgramOpening.h"
#include "support/TestKeyring.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "support/WebCommandAnswer.h"

namespace {

using Answer = WebCommandAnswer;

Answer command(quint16 port, const QByteArray& path, const QByteArray& token) {
    return webCommand(port, path, token);
}

quint16 freePort() { return freeLoopbackPort(); }

// The program opened on the null audio device, its main window shown.
form1* openShown(Program& program) {
    qputenv("KELVARA_AUDIO", "null");
    return programopening::openShown(program);
}

TEST(ProgramWebCommands, TheSwitchedOnServerActsOnTheMainWindow) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    const quint16 port = freePort();
    Program program;
    form1* w = openShown(program);
    ASSERT_NE(w, nullptr);
    // A new library starts with the server off; the network window's check box turns it on.
    network::network1& net = network::network1::instance();
    EXPECT_EQ(encodedecode::resRead(SettingsIds::WebCommandsEnabled), QStringLiteral("0"));
    EXPECT_FALSE(net.server().isListening());
    encodedecode::resWrite(QString::number(port), SettingsIds::WebCommandsPort, {}, true);
    net.EnableWebCommands->setChecked(true);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::WebCommandsEnabled), QStringLiteral("1"));
    // The server listens once the keyring has given the token.
    ASSERT_TRUE(waitUntil([&] { return net.listensWithToken(); }, 30000));
    EXPECT_EQ(net.server().port(), port);
    const QByteArray token = network::webCommandToken().value_or(QByteArray());
    ASSERT_FALSE(token.isEmpty());

    ZuListModel* list = w->cPlaylist()->list();
    EXPECT_EQ(command(port, "/InsertBreak", token).body, "Insert Break complete");
    EXPECT_EQ(list->CuedRecord(1), -1);
    // A break is next already: the next request puts another one above it.
    const Answer again = command(port, "/InsertBreak", token);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, "Insert Break complete");
    EXPECT_EQ(list->CuedRecord(1), -1);
    EXPECT_EQ(list->CuedRecord(2), -1);

    EXPECT_EQ(command(port, "/RulesOn", token).body, "Rules on");
    EXPECT_TRUE(Seam<AutomationSwitches>::get().RulesEnabled());
    EXPECT_EQ(command(port, "/RulesStatus", {}).body, "Rules on");
    EXPECT_EQ(command(port, "/RulesOff", token).body, "Rules off");
    EXPECT_FALSE(Seam<AutomationSwitches>::get().RulesEnabled());
    EXPECT_EQ(command(port, "/AdminOn", token).body, "Admin on");
    EXPECT_TRUE(w->adminmode);
    EXPECT_EQ(command(port, "/AdminOff", "wrong").status, 401);
    EXPECT_TRUE(w->adminmode);

    // The network window's switch stops the server and stores "0".
    net.EnableWebCommands->setChecked(false);
    EXPECT_FALSE(net.server().isListening());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::WebCommandsEnabled), QStringLiteral("0"));
    EXPECT_EQ(command(port, "/RulesStatus", {}).status, 0);
    program.finish(0);
}

// A track put next over the web is drawn at once: the playlist's NEXT row names the track the
// idle deck takes, not the one that was next before.
TEST(ProgramWebCommands, AnInsertedTrackIsDrawnAsTheNextRow) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    QTemporaryDir media;
    const quint16 port = freePort();
    Program program;
    form1* w = openShown(program);
    ASSERT_NE(w, nullptr);
    const std::vector<std::int64_t> tones =
        tonestation::addTones(zuDbMod::zuData(), media.path(), 2, 5.0);
    ZuList& list = *w->cPlaylist()->list();
    PaintedRows painted(list);
    list.addRow(tones[0], false);
    list.Draw();
    ASSERT_TRUE(waitUntil([&] { return painted.next == tones[0]; }));
    painted.waitQuiet();

    encodedecode::resWrite(QString::number(port), SettingsIds::WebCommandsPort, {}, true);
    network::network1::instance().EnableWebCommands->setChecked(true);
    ASSERT_TRUE(waitUntil([] { return network::network1::instance().listensWithToken(); }, 30000));
    const QByteArray token = network::webCommandToken().value_or(QByteArray());
    ASSERT_FALSE(token.isEmpty());
    const Answer a = command(port, "/insert/Tone%201", token);
    EXPECT_EQ(a.body, "Insert complete");
    ASSERT_EQ(list.CuedRecord(1), tones[1]);
    EXPECT_TRUE(waitUntil([&] { return painted.next == tones[1]; }))
        << "the playlist was not drawn with the inserted track";
    program.finish(0);
}

// The first start of a library that already holds tracks (setting 3209 still empty) stores
// "1" and starts the server; it answers on this machine, and only with its token.
TEST(ProgramWebCommands, AnExistingLibrarysFirstStartSwitchesTheServerOn) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    {
        QDir(data.path()).mkpath(QStringLiteral("Library"));
        const QString saved = encodedecode::libpath();
        encodedecode::setLibpath(data.path());
        zuDb library;
        const auto r = library.newRecord();
        library.title(r, 0, QStringLiteral("Morning"));
        library.filepath(r, 0, QStringLiteral("Music:Morning.mp3"));
        library.saveDatabase();
        encodedecode::setLibpath(saved);
    }
    const quint16 port = freePort();
    programopening::useDataFolder(data);
    programopening::storeSetting(SettingsIds::WebCommandsPort, QString::number(port));
    Program program;
    ASSERT_NE(programopening::openAndShow(program), nullptr);
    network::network1& net = network::network1::instance();
    EXPECT_EQ(encodedecode::resRead(SettingsIds::WebCommandsEnabled), QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([&] { return net.listensWithToken(); }, 30000));
    EXPECT_TRUE(net.EnableWebCommands->isChecked());
    EXPECT_EQ(command(port, "/RulesOn", "wrong").status, 401);
    const QByteArray token = network::webCommandToken().value_or(QByteArray());
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(command(port, "/RulesOn", token).body, "Rules on");
    program.finish(0);
}

// Segue and Insert Category over the web on a station of imported MP3 tracks: the category's
// track is put next and marked as the category's, a category without tracks is not found,
// and the segue puts the next track on the air.
TEST(ProgramWebCommands, SegueAndInsertCategoryWorkTheImportedTracks) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    const quint16 port = freePort();
    StationProgram s(3, 30, {{SettingsIds::WebCommandsPort, QString::number(port)}});
    ASSERT_NE(s.w, nullptr);
    const auto& t = s.tracks;
    zuDb& db = zuDbMod::zuData();
    db.categories(t[2], 0, QStringLiteral("Pop"));
    db.addCategory(QStringLiteral("Pop"));
    db.addCategory(QStringLiteral("Jazz"));
    db.shoeboxRefresh();
    s.queue({t[0], t[1]});
    ASSERT_TRUE(s.play());

    network::network1::instance().EnableWebCommands->setChecked(true);
    ASSERT_TRUE(waitUntil([] { return network::network1::instance().listensWithToken(); }, 30000));
    const QByteArray token = network::webCommandToken().value_or(QByteArray());
    ASSERT_FALSE(token.isEmpty());
    const Answer inserted = command(port, "/insertcategory/Pop", token);
    EXPECT_EQ(inserted.body, "Insert Category complete");
    ASSERT_EQ(s.playlist().CuedRecord(1), t[2]);
    EXPECT_EQ(s.playlist().rowMeta(s.playlist().cueOffset + 1, QStringLiteral("category")),
              QStringLiteral("Pop"));
    EXPECT_EQ(command(port, "/insertcategory/Jazz", token).status, 404);
    EXPECT_EQ(s.playlist().CuedRecord(1), t[2]);

    ASSERT_TRUE(s.cued(t[2]));
    EXPECT_EQ(command(port, "/segue", token).body, "Segue complete");
    EXPECT_TRUE(s.onAir(t[2])) << "the category's track is not on the air after the segue";
}

}  // namespace
