/*
 * Gives scripts an ADO-style record set over a RecordTable already in memory. A RecordSet, its
 * Fields collection and every Field share one Cursor, which holds the table and the current row. A
 * move changes the Cursor, so a Field read later gives the new row, and Close empties the Cursor's
 * table so all three raise 3704 after it. Each method gets a member name and an access kind and
 * sends reads to the matching member; writes end in a read-only or no-such-member error.
 */
#include "script/RecordSet.h"

#include <utility>

namespace qarn {

// A linear scan in column order, so with duplicate names the first one wins.
int RecordTable::column(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (vbs::SameName(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

namespace {

constexpr int ErrReadOnly = 3251;

// Numbers not listed here keep an empty text; the source names the ADO object that raised the
// error.
vbs::ScriptError adoError(int number, const char* source) {
    const char* text = "";
    switch (number) {
    case ErrNoCurrentRecord:
        text = "Either BOF or EOF is True, or the current record has been deleted. Requested "
               "operation requires a current record.";
        break;
    case ErrItemNotFound:
        text = "Item cannot be found in the collection corresponding to the requested name or "
               "ordinal.";
        break;
    case ErrRecordSetClosed:
        text = "Operation is not allowed when the object is closed.";
        break;
    case ErrReadOnly:
        text = "Current Recordset does not support updating. This may be a limitation of the "
               "provider, or of the selected locktype.";
        break;
    default:
        break;
    }
    return {number, text, source, 0, 0};
}

// Only Get and Call count as reads; Let and Set go to the error branches of the callers.
bool reading(vbs::Access access) {
    return access == vbs::Access::Get || access == vbs::Access::Call;
}

} // namespace

// Where the record set stands; shared with its field objects so that they
// follow the moves.
struct RecordSet::Cursor {
    std::shared_ptr<const RecordTable> table; // null once closed
    // 0 .. rowCount - 1 on a row; -1 before the first (BOF); rowCount after
    // the last (EOF).
    long position = 0;

    long rows() const { return static_cast<long>(table->rowCount()); }
    // An empty set is at BOF and EOF at once: rows() is 0, so position 0 makes bof() true and 0 >=
    // 0 makes eof() true.
    bool bof() const { return position < 0 || rows() == 0; }
    bool eof() const { return position >= rows(); }
};

namespace {

class Field final : public vbs::HostObject {
public:
    Field(std::shared_ptr<RecordSet::Cursor> cursor, size_t column)
        : cursor_(std::move(cursor)), column_(column) {}

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant&, vbs::Variant& result) override {
        const RecordSet::Cursor& cursor = *cursor_;
        // Checked first, so any access to a field kept past Close raises 3704.
        if (!cursor.table) return adoError(ErrRecordSetClosed, "ADODB.Field");
        // An empty name is the default member, which makes reading rs("x") the same as
        // rs("x").Value.
        const bool isValue = name.empty() || vbs::SameName(name, "Value");
        if (!reading(access)) {
            if (isValue) return adoError(ErrReadOnly, "ADODB.Field");
            return vbs::Fail(vbs::ErrNoSuchMember);
        }
        if (!args.empty()) return vbs::Fail(vbs::ErrWrongArgCount);
        if (isValue) {
            // For example, after MoveNext from the last of 3 rows, position is 3, so eof() holds
            // and this raises 3021.
            if (cursor.bof() || cursor.eof()) return adoError(ErrNoCurrentRecord, "ADODB.Field");
            // The row is looked up on each read, not captured when the field is made, which is how
            // one Field follows the cursor.
            result = cursor.table->value(static_cast<size_t>(cursor.position), column_);
            return vbs::Ok();
        }
        if (vbs::SameName(name, "Name")) {
            result = vbs::Variant::string(cursor.table->names[column_]);
            return vbs::Ok();
        }
        return vbs::Fail(vbs::ErrNoSuchMember);
    }

    std::string typeName() const override { return "Field"; }

private:
    std::shared_ptr<RecordSet::Cursor> cursor_;
    size_t column_;
};

} // namespace

class RecordSet::Fields final : public vbs::HostObject {
public:
    explicit Fields(std::shared_ptr<Cursor> cursor) : cursor_(std::move(cursor)) {}

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant&, vbs::Variant& result) override {
        if (!cursor_->table) return adoError(ErrRecordSetClosed, "ADODB.Fields");
        if (!reading(access)) return vbs::Fail(vbs::ErrNoSuchMember);
        if (name.empty() || vbs::SameName(name, "Item")) {
            if (args.size() != 1) return vbs::Fail(vbs::ErrWrongArgCount);
            return item(*args[0], result);
        }
        if (vbs::SameName(name, "Count")) {
            if (!args.empty()) return vbs::Fail(vbs::ErrWrongArgCount);
            result = vbs::Variant::long_(static_cast<int32_t>(cursor_->table->columnCount()));
            return vbs::Ok();
        }
        return vbs::Fail(vbs::ErrNoSuchMember);
    }

    // For Each walks the same cached Field objects that Item hands out, in column order.
    vbs::ScriptError enumerate(std::vector<vbs::Variant>& items) override {
        if (!cursor_->table) return adoError(ErrRecordSetClosed, "ADODB.Fields");
        for (size_t i = 0; i < cursor_->table->columnCount(); ++i)
            items.push_back(vbs::Variant::object(field(i)));
        return vbs::Ok();
    }

    std::string typeName() const override { return "Fields"; }

    // Fields(i) or Fields("name"): text names a field, anything else is its
    // ordinal from 0.
    vbs::ScriptError item(const vbs::Variant& key, vbs::Variant& result) {
        const RecordTable& table = *cursor_->table;
        long column = -1;
        try {
            // An object key is reduced to its default value, so a Field used as a key counts as
            // its value. A key that ToLong cannot convert throws, and that is caught as column -1.
            // With 2 columns, rs(2) fails the range check below with 3265, as does a name that
            // column() does not find.
            const vbs::Variant plain = key.isObject() ? vbs::ValueOf(key) : key;
            column = plain.isString() ? table.column(plain.str) : vbs::ToLong(plain);
        } catch (const vbs::RuntimeError&) {
            column = -1;
        }
        if (column < 0 || column >= static_cast<long>(table.columnCount()))
            return adoError(ErrItemNotFound, "ADODB.Recordset");
        result = vbs::Variant::object(field(static_cast<size_t>(column)));
        return vbs::Ok();
    }

private:
    // One field object per column, made when first asked for: scripts read
    // rs("name") on every row.
    std::shared_ptr<vbs::HostObject> field(size_t column) {
        // Sized lazily because the Fields object is built before the constructor stores the table
        // in the cursor.
        if (fields_.size() < cursor_->table->columnCount())
            fields_.resize(cursor_->table->columnCount());
        std::shared_ptr<vbs::HostObject>& known = fields_[column];
        if (!known) known = std::make_shared<Field>(cursor_, column);
        return known;
    }

    std::shared_ptr<Cursor> cursor_;
    std::vector<std::shared_ptr<vbs::HostObject>> fields_;
};

// A null table becomes an empty one, so a new set reads State 1 and stands at BOF and EOF.
RecordSet::RecordSet(std::shared_ptr<const RecordTable> table)
    : cursor_(std::make_shared<Cursor>()), fields_(std::make_shared<Fields>(cursor_)) {
    cursor_->table = table ? std::move(table) : std::make_shared<const RecordTable>();
}

RecordSet::~RecordSet() = default;

std::shared_ptr<const RecordTable> RecordSet::table() const {
    return cursor_->table;
}

vbs::ScriptError RecordSet::invoke(std::string_view name, vbs::Access access, vbs::Args args,
                                   const vbs::Variant&, vbs::Variant& result) {
    Cursor& cursor = *cursor_;
    // Answered before the closed check, so State gives 0 after Close instead of raising.
    if (vbs::SameName(name, "State") && reading(access) && args.empty()) {
        result = vbs::Variant::long_(cursor.table ? 1 : 0);
        return vbs::Ok();
    }
    if (!cursor.table) return adoError(ErrRecordSetClosed, "ADODB.Recordset");
    if (!reading(access)) {
        // Assigning to rs("x") or rs.Fields raises 3251, since values cannot be updated.
        if (name.empty() || vbs::SameName(name, "Fields"))
            return adoError(ErrReadOnly, "ADODB.Recordset");
        return vbs::Fail(vbs::ErrNoSuchMember);
    }
    if (name.empty() || vbs::SameName(name, "Fields")) {
        if (args.empty()) {
            // The same Fields object is returned each time, with its cached fields.
            result = vbs::Variant::object(fields_);
            return vbs::Ok();
        }
        if (args.size() != 1) return vbs::Fail(vbs::ErrWrongArgCount);
        return fields_->item(*args[0], result);
    }
    if (!args.empty()) return vbs::Fail(vbs::ErrWrongArgCount);
    const long rows = cursor.rows();
    if (vbs::SameName(name, "EOF")) {
        result = vbs::Variant::boolean(cursor.eof());
    } else if (vbs::SameName(name, "BOF")) {
        result = vbs::Variant::boolean(cursor.bof());
    } else if (vbs::SameName(name, "RecordCount")) {
        result = vbs::Variant::long_(static_cast<int32_t>(rows));
    } else if (vbs::SameName(name, "MoveNext")) {
        // Starting from BOF at position -1 is allowed and lands on row 0; only an EOF cursor is
        // refused.
        if (cursor.eof()) return adoError(ErrNoCurrentRecord, "ADODB.Recordset");
        ++cursor.position;
    } else if (vbs::SameName(name, "MovePrevious")) {
        if (cursor.bof()) return adoError(ErrNoCurrentRecord, "ADODB.Recordset");
        // From row 0 of a non-empty set this moves to -1 (BOF), and a second MovePrevious then
        // raises 3021.
        --cursor.position;
    } else if (vbs::SameName(name, "MoveFirst")) {
        // On an empty set the position stays where it is and no error is raised.
        if (rows > 0) cursor.position = 0;
    } else if (vbs::SameName(name, "MoveLast")) {
        if (rows > 0) cursor.position = rows - 1;
    } else if (vbs::SameName(name, "Close")) {
        // Closing resets the shared table, so table() returns null and a second Close raises 3704
        // at the closed check above.
        cursor.table.reset();
    } else {
        return vbs::Fail(vbs::ErrNoSuchMember);
    }
    return vbs::Ok();
}

} // namespace qarn
