#pragma once

#include "vbscript/HostObject.h"
#include "vbscript/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qarn {

// The rows a query answered, all of them read at once (a client-side cursor):
// column names and values row after row. Values are script values already,
// converted once when read, so scripts walking many rows pay nothing more.
struct RecordTable {
    std::vector<std::string> names; // UTF-8
    std::vector<vbs::Variant> values;

    size_t columnCount() const { return names.size(); }
    size_t rowCount() const { return names.empty() ? 0 : values.size() / names.size(); }
    const vbs::Variant& value(size_t row, size_t column) const {
        return values[row * names.size() + column];
    }
    // The column of that name, compared as scripts compare names; -1 if none.
    int column(std::string_view name) const;
};

// The errors a record set raises, with the numbers and texts scripts written
// for ADO test for.
enum RecordSetError {
    ErrNoCurrentRecord = 3021, // BOF or EOF: no current record
    ErrItemNotFound = 3265,    // no field of that name or ordinal
    ErrRecordSetClosed = 3704, // the set has been closed
};

// A record set as display scripts use it: a cursor over a RecordTable with
// EOF, BOF, RecordCount, State, MoveFirst, MoveNext, MovePrevious, MoveLast,
// Close, and Fields: Fields.Count, Fields(i) / Fields("name") (also
// Fields.Item), each field with Name and Value (its default member). The
// record set's default member is Fields, so rs("name") and rs(0) are fields
// and read as their values. A field object follows the cursor: read after a
// move, it gives the new row's value.
//
// The cursor starts on the first row. Moving past either end raises 3021, as
// does reading a value with no current row; MoveFirst and MoveLast of an empty
// set leave it at BOF and EOF without an error.
class RecordSet : public vbs::HostObject {
public:
    explicit RecordSet(std::shared_ptr<const RecordTable> table);
    ~RecordSet() override;

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant& value, vbs::Variant& result) override;
    std::string typeName() const override { return "Recordset"; }

    // The rows, for binding them to a grid; null once closed.
    std::shared_ptr<const RecordTable> table() const;

    struct Cursor;
    class Fields;

private:
    std::shared_ptr<Cursor> cursor_;
    std::shared_ptr<Fields> fields_;
};

} // namespace qarn
