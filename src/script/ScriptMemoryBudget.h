#pragma once

#include <QString>

#include <cstddef>

namespace qarn {

// What one piece of script code may add to the memory its values hold, in the
// station: the "Display" setting "MEMORIA_SCRIPTS_MB" (default "256"), in
// megabytes. Past it the code ends with "Out of memory" (7) and is reported
// like any runtime error; the display goes on.
namespace ScriptMemoryBudget {

inline constexpr auto kSettingKey = "MEMORIA_SCRIPTS_MB";
inline constexpr int kDefaultMegabytes = 256;

// Bytes for a setting's text; text that is not a positive whole number of
// megabytes (at most 1 TB) gives the default.
size_t fromSetting(const QString& text);

// The setting, read now (the key is written with its default on first read).
size_t read();

} // namespace ScriptMemoryBudget

} // namespace qarn
