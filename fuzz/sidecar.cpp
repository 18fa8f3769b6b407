// libFuzzer target: bytes as a side-car XML file through the element reader and the field
// rules.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "library/tags/TagFields.h"
#include "library/tags/WAVSidecar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadTagsMod::TagFields fields;
    fields.introTag = "0";
    ReadTagsMod::WAVApplySidecar(bytes, fields);
    return 0;
}
