// The key-file layout reader on arbitrary key files.
#include "FuzzedDisplay.h"

#include "core/IniDocument.h"

#include <cstddef>
#include <cstdint>

using namespace qarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fromRawData wraps the fuzzer's buffer without copying it; the buffer stays valid only during
    // this call, which covers every use below.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniDocument document = IniDocument::parse(bytes);
    // Calls the version-1 reader directly, without the version test that readBytes runs first.
    // exercise stops at once when no display comes back.
    exercise(DisplayReader::readVersion1(document, kFuzzedDisplayPath));
    return 0;
}
