// The whole entry (version test, then the line layout reader) on arbitrary bytes.
#include "FuzzedDisplay.h"

#include <cstddef>
#include <cstdint>

using namespace qarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    exercise(DisplayReader::readBytes(bytes, kFuzzedDisplayPath));
    return 0;
}
