#pragma once

#include "link/StringKeyMap.h"
#include "link/VariableRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qarn {

class VariableTableObserver;

// DotFields: the station's copy of the server's variables, indexed by the id
// the server gives them (row 0 exists from the start; the table grows and
// never shrinks), with the name map (name -> id) and the field map
// (field name -> slot). Records that do not parse are dropped without trace,
// as the protocol wants; nothing here throws.
class DotFields {
public:
    // Ids beyond this are refused: a garbled id must not make the table
    // allocate without end. Rows nobody filled cost one pointer each.
    static constexpr qint64 kMaxId = 1'048'575;

    DotFields();

    void setSeparator(const QString& fieldSeparator) { sep_ = fieldSeparator; }
    void setObserver(VariableTableObserver* observer) { observer_ = observer; }

    // Back to the single empty row 0 and empty maps, as at the connection
    // window's load (the field map is filled again).
    void reset();
    void cargarVariables_DE_DOTFIELDS();

    // One update record: id SEP name.field SEP value SEP status [SEP on-driver SEP date].
    void desglozarVariable_ModoNormal(const QString& record);
    // One synchronisation record. 1: a new variable from a full record;
    // 2: handed to the normal update; 0 otherwise.
    int desglozarVariable_ModoSincronizar(const QString& record);
    // Gives a field a value from outside the protocol ("name.field"); an
    // unknown name gets a new row at the end. The value is what the evaluator
    // makes of the text (the script layer plugs its host in; by default the
    // text itself).
    void darValor_A_DotField_Desde_BD(const QString& reference, const QString& valueExpression);
    void setEvaluator(std::function<QString(const QString&)> evaluator) {
        evaluator_ = std::move(evaluator);
    }

    qint64 rowCount() const { return qint64(rows_.size()); }
    const VariableRecord* row(qint64 id) const;
    const StringKeyMap& mapa1() const { return names_; }
    const StringKeyMap& mapaDotField() const { return fields_; }

private:
    bool ensureRow(qint64 id);
    void list(qint64 id, const QString& name);
    void forgetOtherOwners(qint64 id, const QString& name);
    void applyUpdate(const QStringList& e);
    void setSlot(qint64 id, int slot, const QString& value, bool notify = true);
    static bool parseId(const QString& text, qint64& id);

    QString sep_ = QStringLiteral("#");
    VariableRecord& at(qint64 id); // the row, made on first use
    std::vector<std::unique_ptr<VariableRecord>> rows_;
    StringKeyMap names_;
    StringKeyMap fields_;
    VariableTableObserver* observer_ = nullptr;
    std::function<QString(const QString&)> evaluator_;
};

} // namespace qarn
