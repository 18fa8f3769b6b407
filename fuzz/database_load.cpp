// libFuzzer target: bytes as a whole library database file through the record loop and the
// completeness test the load's recovery uses.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "library/zuDb.h"
#include "library/zuDb_fileSupport.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    libraryfile::looksComplete(bytes);
    FuzzDb db;
    db.load(bytes);
    return 0;
}
