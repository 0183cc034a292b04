#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace qarn {

// The 31 field slots of a variable record, the names scripts address them by,
// the headers of the variable list and the texts of the status codes.
namespace VariableFields {

inline constexpr int kSlotCount = 31;
inline constexpr int kValue = 0;
inline constexpr int kStatus = 1;
inline constexpr int kValueOnDriver = 2;
inline constexpr int kDate = 3;

// Elements of a full synchronisation record: id, name, the 31 fields, one more.
inline constexpr int kFullRecordElements = 34;

// Columns of the variable list: id, name, then element k of the full record in
// column k (k >= 2), the last column always empty.
inline constexpr int kIdColumn = 0;
inline constexpr int kNameColumn = 1;
inline constexpr int kColumnCount = 35;
inline constexpr int columnOfSlot(int slot) {
    return slot + 2;
}
inline constexpr int kStatusColumn = columnOfSlot(kStatus);
inline constexpr int kTrailingColumn = kFullRecordElements - 1;

struct NamedField {
    const char* name;
    int slot;
};
// The names that may follow the point in a reference, with their slots.
extern const std::array<NamedField, 26> kNamedFields;

QStringList columnHeaders();

// "(" code ") " text; unknown codes have an empty text.
QString descripcion_StatusDeVariables(const QString& estado);
QString statusText(int code);

} // namespace VariableFields

} // namespace qarn
