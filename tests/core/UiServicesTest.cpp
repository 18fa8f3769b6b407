#include <gtest/gtest.h>

#include "UiServicesDouble.h"
#include "core/RuntimeException.h"
#include "core/UiServices.h"

using namespace encodedecode;

// Until a higher area installs a service, its stand-in answers with what changes nothing,
// and the library fails as a missing library object does; a double installed for a scope
// serves in its place and the stand-ins come back after it.
TEST(UiServices, StandInsServeUntilInstalledAndTheLibraryFailsWithoutOne) {
    const auto standInsServe = [] {
        EXPECT_EQ(Seam<AlertService>::get().dialog(QStringLiteral("q"), 1, {}, {}, false), 0);
        EXPECT_TRUE(Seam<AlertService>::get().pickedFile().filePath().isEmpty());
        EXPECT_FALSE(Seam<AppService>::get().launchTime().isValid());
        EXPECT_TRUE(Seam<DialogService>::get().selectFolder(nullptr, {}, {}, {}, {}).isEmpty());
        EXPECT_EQ(Seam<MainWindowService>::get().queueRowCount(), 0);
        EXPECT_FALSE(Seam<PreferencesService>::get().isAdminModeElseShowLogin());
        EXPECT_TRUE(Seam<PlayerHostService>::get().lastOpenError().isEmpty());
        EXPECT_THROW(Seam<LibraryService>::get().title(1, 0), NilObjectException);
        EXPECT_THROW(Seam<LibraryService>::get().getSongFile(1, 0, false), NilObjectException);
    };
    standInsServe();
    {
        UiServicesDouble ui;
        ui.adminMode = true;
        ui.queue = {7};
        EXPECT_TRUE(Seam<PreferencesService>::get().isAdminModeElseShowLogin());
        EXPECT_EQ(Seam<MainWindowService>::get().queueRowRecord(1), 7);
    }
    standInsServe();
}
