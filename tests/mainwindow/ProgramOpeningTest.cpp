// The shared opening of the program tests: what a test stores before the program is made is
// what the program reads, also with a settings store of the test's own installed beside it.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "support/OpenedProgram.h"

namespace {

TEST(ProgramOpening, TheProgramReadsTheDataFolderAndSettingsTheTestStored) {
    // The segue shortcut's switch, stored before the program is made, is read by its opening.
    programopening::storeSetting(SettingsIds::CommandSpaceSegueOff, QStringLiteral("1"));
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    EXPECT_EQ(QFileInfo(encodedecode::libpath()).canonicalFilePath(),
              QFileInfo(opened.data.path()).canonicalFilePath());
    EXPECT_TRUE(opened.window->disableCommandSpaceSegue);
}

}  // namespace
