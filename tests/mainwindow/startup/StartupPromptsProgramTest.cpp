// The start-up's own questions and dialogs in the program as main() builds it, answered as
// the operator answers them on the screen: a stored data folder on a volume that is not
// mounted (the splash says the mount is tried, the question offers the default location),
// event files lying loose in the data folder (moved into its Events folder when asked), and a
// home whose Music folder cannot hold the data (the save dialog names a new data folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/QuestionBox.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "support/OpenedProgram.h"
#include "tools/Splash1.h"

namespace {

// The operator at the screen during the opening: answers the first question whose text holds
// `question` with the button captioned `button`, and types `folder` into the first save dialog
// and presses Return. What the splash window said when the question came.
class Operator : public QObject {
  public:
    Operator(QString question, QString button, QString folder = {})
        : question_(std::move(question)), button_(std::move(button)), folder_(std::move(folder)) {
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(20);
    }
    bool asked = false, chose = false;
    QString splashSaid;

  private:
    void look() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            if (auto* box = dynamic_cast<QuestionBox*>(top); box && !asked) answer(*box);
            if (auto* dialog = qobject_cast<QFileDialog*>(top)) name(*dialog);
        }
    }
    void answer(QuestionBox& box) {
        if (!box.text().contains(question_)) return;
        asked = true;
        if (Splash1* splash = Splash1::existing()) splashSaid = splash->boottext()->text();
        for (QPushButton* b : {box.yes(), box.no()})
            if (b->text() == button_) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // The name typed once; Save clicked at each look until the dialog has gone (the field's
    // list of matching names, which opens as the folder is read, is put away first).
    void name(QFileDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!field || !buttons || folder_.isEmpty()) return;
        if (!typed_) {
            typed_ = true;
            field->selectAll();
            QTest::keyClicks(field, folder_);
            return;
        }
        if (QWidget* suggestions = QApplication::activePopupWidget())
            QTest::keyClick(suggestions, Qt::Key_Escape);
        QPushButton* save = buttons->button(QDialogButtonBox::Save);
        if (!save) save = buttons->button(QDialogButtonBox::Open);
        if (save && save->isEnabled()) {
            chose = true;
            QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        }
    }
    bool typed_ = false;
    QString question_, button_, folder_;
    QTimer poll_;
};

QString storedDataFolder() { return encodedecode::resRead(SettingsIds::UserDataFolder); }

TEST(StartupPromptsProgram, AStoredFolderOnAnUnmountedVolumeAsksAndAlwaysUseDefaultForgetsIt) {
    Operator person(QStringLiteral("is not currently mounted"),
                    QStringLiteral("Always Use Default"));
    OpenedProgram opened({{SettingsIds::UserDataFolder, QStringLiteral("Studio Share:Kelvara")}});
    ASSERT_NE(opened.window, nullptr);
    ASSERT_TRUE(person.asked);
    EXPECT_EQ(person.splashSaid, "Mounting Volume...");
    EXPECT_EQ(storedDataFolder(), QString()) << "the stored location is dropped";
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    EXPECT_EQ(QDir(encodedecode::libpath()), QDir(QDir(music).filePath(QStringLiteral("Kelvara"))))
        << "the default location serves";
}

TEST(StartupPromptsProgram, LooseEventFilesMoveIntoTheEventsFolderWhenAsked) {
    Operator person(QStringLiteral("consolidate your Event files"), QStringLiteral("Move Files"));
    OpenedProgram opened([](const QString& data) {
        QFile loose(QDir(data).filePath(QStringLiteral("Morning.evn")));
        ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
        loose.write("events\n");
    });
    ASSERT_NE(opened.window, nullptr);
    ASSERT_TRUE(person.asked);
    const QDir data(opened.data.path());
    EXPECT_FALSE(data.exists(QStringLiteral("Morning.evn")));
    EXPECT_TRUE(data.exists(QStringLiteral("Events/Morning.evn")));
}

// The home's Music folder is a file: the program names no default location and asks for one.
TEST(StartupPromptsProgram, AHomeWithoutAMusicFolderNamesTheDataFolderInTheSaveDialog) {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString aside = music + QStringLiteral(".aside");
    const bool hadMusic = QFileInfo(music).isDir();
    if (hadMusic) {
        ASSERT_TRUE(QDir().rename(music, aside));
    }
    {
        QFile file(music);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString chosen = QDir(parent.path()).filePath(QStringLiteral("Station Data"));
    Operator person(QString(), QString(), chosen);
    {
        OpenedProgram opened({{SettingsIds::UserDataFolder, QString()}});
        EXPECT_NE(opened.window, nullptr);
        EXPECT_TRUE(person.chose);
        EXPECT_EQ(QDir(encodedecode::libpath()), QDir(chosen));
        EXPECT_TRUE(QFileInfo(chosen).isDir());
        EXPECT_EQ(encodedecode::ZuGetFolderItem(storedDataFolder()).absoluteFilePath(),
                  QFileInfo(chosen).absoluteFilePath());
    }
    QFile::remove(music);
    if (hadMusic) QDir().rename(aside, music);
}

}  // namespace
