/*
 * Holds the station's variable table. rows_ holds one record per server id, and each record is
 * made only when first used. names_ maps a name to its id, stored as a double, and fields_ maps a
 * field name to its slot. Synchronisation records add names and rows and fill whole records.
 * Normal updates only change rows that already exist. darValor_A_DotField_Desde_BD may append a
 * row for a name it has not seen. The observer hears about resets, newly listed rows, single cells
 * and whole rows.
 */
#include "link/DotFields.h"

#include "link/VariableFields.h"
#include "link/VariableTableObserver.h"

namespace qarn {

using namespace VariableFields;

// Calling reset here means row 0 and the field map exist before any record arrives.
DotFields::DotFields() {
    reset();
}

// resize(1) leaves row 0 as a null pointer. The observer is told only after the maps are rebuilt,
// so it sees a consistent table.
void DotFields::reset() {
    rows_.clear();
    rows_.resize(1);
    names_.clear();
    fields_.clear();
    cargarVariables_DE_DOTFIELDS();
    if (observer_) observer_->tableReset();
}

void DotFields::cargarVariables_DE_DOTFIELDS() {
    for (const NamedField& f : kNamedFields)
        fields_.add(QString::fromLatin1(f.name), f.slot);
}

// A row inside the range that was never made reads as one shared empty record, so a read never
// allocates it.
const VariableRecord* DotFields::row(qint64 id) const {
    if (id < 0 || id >= rowCount()) return nullptr;
    static const VariableRecord empty;
    const auto& r = rows_[size_t(id)];
    return r ? r.get() : &empty;
}

// No bounds check: callers must already hold id < rowCount().
VariableRecord& DotFields::at(qint64 id) {
    auto& r = rows_[size_t(id)];
    if (!r) r = std::make_unique<VariableRecord>();
    return *r;
}

// Surrounding spaces are trimmed, so " 12 " gives 12 and true. "-3", text that is not a number,
// and anything above kMaxId give false.
bool DotFields::parseId(const QString& text, qint64& id) {
    bool ok = false;
    id = text.trimmed().toLongLong(&ok);
    return ok && id >= 0 && id <= kMaxId;
}

void DotFields::forgetOtherOwners(qint64 id, const QString& name) {
    VariableRecord& r = at(id);
    // The row now holds `name`: a name that read it before is no longer one
    // of the server's variables, and must not read this one's fields.
    for (QString* owner : {&r.listName, &r.nombre}) {
        // The map entry is removed only while it still points at this row. A name that was already
        // moved to another id keeps its mapping.
        if (owner->isEmpty() || owner->compare(name, Qt::CaseInsensitive) == 0) continue;
        if (names_.lookUp(*owner) == double(id)) names_.remove(*owner);
        // Only nombre is cleared. listName is overwritten by the list() call that follows in
        // synchronisation.
        if (owner == &r.nombre) owner->clear();
    }
}

// Growing fills the new places with null rows. For example, id 5 on a two-row table makes six
// rows.
bool DotFields::ensureRow(qint64 id) {
    if (id < 0 || id > kMaxId) return false;
    if (id >= rowCount()) rows_.resize(size_t(id) + 1);
    return true;
}

// The first listing reports the row as new. After that, only a change of name is reported, as a
// change to the name column.
void DotFields::list(qint64 id, const QString& name) {
    VariableRecord& r = at(id);
    const bool renamed = r.listName != name;
    r.listName = name;
    if (!r.listed) {
        r.listed = true;
        if (observer_) observer_->variableListed(id);
    } else if (renamed && observer_) {
        observer_->cellChanged(id, kNameColumn);
    }
}

void DotFields::setSlot(qint64 id, int slot, const QString& value, bool notify) {
    // This drops a negative slot, such as the one applyUpdate passes when the name has no ".field"
    // part.
    if (slot < 0 || slot >= kSlotCount) return;
    VariableRecord& r = at(id);
    r.fields[size_t(slot)] = value;
    // Rows that are not listed change silently.
    if (notify && r.listed && observer_) observer_->cellChanged(id, columnOfSlot(slot));
}

void DotFields::desglozarVariable_ModoNormal(const QString& record) {
    applyUpdate(record.split(sep_));
}

void DotFields::applyUpdate(const QStringList& e) {
    if (e.size() < 2) return;
    qint64 id = 0;
    if (!parseId(e[0], id) || id >= rowCount())
        return; // updates never add rows: only synchronisation does
    const QStringList nameField = e[1].split(u'.');
    // For example, "7#Tank#21#1" has no dot, so the value is dropped but the status is still set
    // to 1.
    const int slot = nameField.size() >= 2 ? int(fields_.lookUp(nameField[1])) : -1;
    VariableRecord& r = at(id);
    // A listed row whose update carries another name is listed again under that name.
    if (r.listed && r.listName != nameField[0]) list(id, nameField[0]);
    if (e.size() > 2) setSlot(id, slot, e[2]);
    if (e.size() > 3) setSlot(id, kStatus, e[3]);
    // The short form (id, name.field, value, status and the empty element
    // after the closing separator) carries no driver value and no date.
    if (slot == kValue && e.size() >= 6) {
        setSlot(id, kValueOnDriver, e[4]);
        setSlot(id, kDate, e[5]);
    }
}

int DotFields::desglozarVariable_ModoSincronizar(const QString& record) {
    const QStringList e = record.split(sep_);
    // Only two shapes are accepted: five elements (the update form) or the full record.
    if (e.size() != 5 && e.size() != kFullRecordElements) return 0;
    qint64 id = 0;
    if (!parseId(e[0], id)) return 0;
    // A five-element record is always treated as an update. Without a dot it splits into one part
    // and is rejected.
    if (e[1].contains(u'.') || e.size() == 5) {
        const QStringList nameField = e[1].split(u'.');
        if (nameField.size() != 2) return 0;
        if (!names_.contains(nameField[0])) {
            names_.add(nameField[0], double(id));
            ensureRow(id);
            list(id, nameField[0]);
        }
        applyUpdate(e);
        // Returns 2 whenever the name parsed, even if applyUpdate then ignores the record.
        return 2;
    }
    int result = 0;
    const double known = names_.lookUp(e[1]);
    if (known < 0) {
        names_.add(e[1], double(id));
        ensureRow(id);
        result = 1;
    } else if (qint64(known) != id) {
        // A server restarted with another table gives a name another id: the
        // name follows it, or every read of it would find another variable.
        ensureRow(id);
        names_.set(e[1], double(id));
    }
    forgetOtherOwners(id, e[1]);
    list(id, e[1]);
    // Element k fills slot k-2, and the last element goes to trailing. Observers get a single
    // rowChanged instead of one notice per cell.
    for (int k = 2; k < kFullRecordElements - 1; ++k)
        setSlot(id, k - 2, e[k], false);
    VariableRecord& r = at(id);
    r.trailing = e[kFullRecordElements - 1];
    if (r.listed && observer_) observer_->rowChanged(id);
    return result;
}

void DotFields::darValor_A_DotField_Desde_BD(const QString& reference,
                                             const QString& valueExpression) {
    const QStringList nameField = reference.split(u'.');
    if (nameField.size() != 2) return;
    double known = names_.lookUp(nameField[0]);
    qint64 id = qint64(known);
    // The new row gets only nombre and is not listed, so setSlot sends no notice for it.
    if (known < 0) {
        id = rowCount();
        if (!ensureRow(id)) return;
        names_.add(nameField[0], double(id));
        at(id).nombre = nameField[0];
    }
    if (id >= rowCount()) return;
    // Without an evaluator, the text is stored as it is.
    const QString value = evaluator_ ? evaluator_(valueExpression) : valueExpression;
    setSlot(id, int(fields_.lookUp(nameField[1])), value);
}

} // namespace qarn
