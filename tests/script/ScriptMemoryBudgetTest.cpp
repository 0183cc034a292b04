/*
 * Checks that ScriptMemoryBudget::fromSetting reads the setting as a whole number of megabytes,
 * allowing surrounding spaces, and returns bytes. Empty, zero, negative, non-numeric, fractional
 * text and a value as large as 99999999999 fall back to 256 MB.
 */
#include <gtest/gtest.h>

#include "script/ScriptMemoryBudget.h"

namespace {

using namespace qarn;

TEST(ScriptMemoryBudget, ReadsMegabytesAndFallsBackToTheDefault) {
    constexpr size_t MB = size_t{1} << 20;
    const struct {
        const char* text;
        size_t bytes;
    } cases[] = {
        {"256", 256 * MB}, {"16", 16 * MB},
        {" 64 ", 64 * MB}, {"1048576", (size_t{1} << 20) * MB},
        {"", 256 * MB},    {"0", 256 * MB},
        {"-5", 256 * MB},  {"lots", 256 * MB},
        {"1.5", 256 * MB}, {"99999999999", 256 * MB},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptMemoryBudget::fromSetting(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

} // namespace
