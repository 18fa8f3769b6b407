// libFuzzer target: bytes as a whole library database file through the record loop and the
// completeness test the load's recovery uses. The file-ID look-up of damaged old records
// searches the home folder: the target gives itself an empty one, so that no run reads the
// real file system.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "library/LibraryFileCheck.h"
#include "library/zuDb.h"

namespace {

class FuzzDb : public zuDb {
  public:
    void load(QByteArrayView bytes) {
        LoadState state;
        state.versionChanged = true;  // exercise the line repair too
        openRetryDelayMs(0);
        loadRecords(bytes, state);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    libraryfile::looksComplete(bytes);
    FuzzDb db;
    db.load(bytes);
    return 0;
}
