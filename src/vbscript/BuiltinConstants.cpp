// The vb* constants of the library beyond those the language core needs.

#include "vbscript/Builtins.h"

namespace vbs {
namespace {

Variant Int(int16_t v) {
    return Variant::integer(v);
}
Variant Lng(int32_t v) {
    return Variant::long_(v);
}

const BuiltinConstant kLibraryConstants[] = {
    {"vbFormFeed", Variant::string("\f")},
    {"vbVerticalTab", Variant::string("\v")},
    // Days of the week and the first week of the year.
    {"vbUseSystemDayOfWeek", Int(0)},
    {"vbSunday", Int(1)},
    {"vbMonday", Int(2)},
    {"vbTuesday", Int(3)},
    {"vbWednesday", Int(4)},
    {"vbThursday", Int(5)},
    {"vbFriday", Int(6)},
    {"vbSaturday", Int(7)},
    {"vbUseSystem", Int(0)},
    {"vbFirstJan1", Int(1)},
    {"vbFirstFourDays", Int(2)},
    {"vbFirstFullWeek", Int(3)},
    // FormatDateTime.
    {"vbGeneralDate", Int(0)},
    {"vbLongDate", Int(1)},
    {"vbShortDate", Int(2)},
    {"vbLongTime", Int(3)},
    {"vbShortTime", Int(4)},
    // MsgBox buttons, icons, defaults, modality and answers.
    {"vbOKOnly", Int(0)},
    {"vbOKCancel", Int(1)},
    {"vbAbortRetryIgnore", Int(2)},
    {"vbYesNoCancel", Int(3)},
    {"vbYesNo", Int(4)},
    {"vbRetryCancel", Int(5)},
    {"vbCritical", Int(16)},
    {"vbQuestion", Int(32)},
    {"vbExclamation", Int(48)},
    {"vbInformation", Int(64)},
    {"vbDefaultButton1", Int(0)},
    {"vbDefaultButton2", Int(256)},
    {"vbDefaultButton3", Int(512)},
    {"vbDefaultButton4", Int(768)},
    {"vbApplicationModal", Int(0)},
    {"vbSystemModal", Int(4096)},
    {"vbMsgBoxHelpButton", Lng(16384)},
    {"vbMsgBoxSetForeground", Lng(65536)},
    {"vbMsgBoxRight", Lng(524288)},
    {"vbMsgBoxRtlReading", Lng(1048576)},
    {"vbOK", Int(1)},
    {"vbCancel", Int(2)},
    {"vbAbort", Int(3)},
    {"vbRetry", Int(4)},
    {"vbIgnore", Int(5)},
    {"vbYes", Int(6)},
    {"vbNo", Int(7)},
    // Colours.
    {"vbBlack", Lng(0x000000)},
    {"vbRed", Lng(0x0000FF)},
    {"vbGreen", Lng(0x00FF00)},
    {"vbYellow", Lng(0x00FFFF)},
    {"vbBlue", Lng(0xFF0000)},
    {"vbMagenta", Lng(0xFF00FF)},
    {"vbCyan", Lng(0xFFFF00)},
    {"vbWhite", Lng(0xFFFFFF)},
    {"vbDatabaseCompare", Int(2)},
};

} // namespace

std::span<const BuiltinConstant> LibraryConstants() {
    return kLibraryConstants;
}

} // namespace vbs
