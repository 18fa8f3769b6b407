// The library's end with the program's.
#include "library/UpdateTagsThread.h"
#include "library/zuDb.h"

void zuDb::endThreadsForExit() {
    RefreshDatabaseThread().cancelAndJoin();
    shoeboxRefreshCancel();
    if (updateTagsThread_) updateTagsThread_->stop();
}
