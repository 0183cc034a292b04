/*
 * Builds the alarm history SQL text from a HistorySettings record. The select list depends on the
 * view kind. The text then names the table, an inclusive time range with both ends written as
 * "yyyy/MM/dd HH:mm:ss", and, when filtering is on, an OR-list of variable names.
 */
#include "history/HistoryQuery.h"

#include "history/HistorySettings.h"

namespace qarn {

QString historyQueryTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString ConstruirConsultaHistoricos(const HistorySettings& s) {
    QString sql;
    if (s.Tipo_VISTA == QLatin1String(HistorySettings::kViewTable)) {
        sql = QStringLiteral("select HistAlarmID ID,HistAlarmFechaHora Fecha,"
                             "HistAlarmVar Variable_Nombre,HistAlarmValor Valor");
        // Each flag is paired with the column text it adds, and this order is the order of the
        // table view's columns.
        const struct {
            qint16 flag;
            const char* columns;
        } optional[] = {
            {s.Check_Ver_DescVariable, ",HistAlarmVarDesc Descripcion_de_Variable"},
            {s.Check_Ver_Estados, ",HistAlarmEstado Estado,HistAlarmEstadoDesc Estado_Descripcion"},
            {s.Check_Ver_Reconocida,
             ",HistAlarmReconocida Reconocida,HistAlarmReconocidaDesc Reconocida_Descripcion"},
            {s.Check_Ver_Hr_Activacion, ",HistAlarmHr_Act Hr_Activacion"},
            {s.Check_Ver_Hr_DesActivacion, ",HistAlarmHr_DesAct Hr_Desactivacion"},
            {s.Check_Ver_Hr_Reconocimiento, ",HistAlarmHr_Reconocimiento Hr_Reconocida"},
            {s.Check_Ver_User_Reconocieron, ",HistAlarmUsers Visto_Users"},
            {s.Check_Ver_User_Destino, ",HistUsersDestino Destinado_a_Users"},
            {s.Check_Ver_Funcion, ",HistAlarmFuncion Funcion"},
            {s.Check_Ver_Categoria, ",HistAlarmCategoria Categoria"},
            {s.Check_Ver_Ubicacion, ",HistAlarmUbicacion Ubicacion"},
        };
        // Only a flag of exactly 1 adds its columns, so a stored 0, 2 or -1 leaves them out.
        for (const auto& o : optional)
            if (o.flag == 1) sql += QLatin1String(o.columns);
    } else if (s.Tipo_VISTA == QLatin1String(HistorySettings::kViewTree)) {
        sql = QStringLiteral("select * ");
    }
    // The table name goes into the text as loaded, without quoting.
    sql += QStringLiteral(" from ") + s.tabla + u' ';
    sql += QStringLiteral("where HistAlarmFechaHora >= '") + historyQueryTime(s.desde) +
           QStringLiteral("' and HistAlarmFechaHora <= '") + historyQueryTime(s.hasta) + u'\'';
    // A list of one entry (nothing chosen) does not filter.
    if (s.FiltrarPorVariables && s.filtroVariables.size() - 1 > 0) {
        QString condition;
        // Empty names are skipped, so the list's always-empty last entry adds nothing.
        for (const QString& name : s.filtroVariables) {
            if (name.isEmpty()) continue;
            QString quoted = name;
            // For example, {"TEMP1", "O'B", ""} becomes " HistAlarmVar = 'TEMP1' or HistAlarmVar =
            // 'O''B' or".
            quoted.replace(u'\'', QStringLiteral("''"));
            condition += QStringLiteral(" HistAlarmVar = '") + quoted + QStringLiteral("' or");
        }
        // This drops the final "or", leaving " and ( HistAlarmVar = 'TEMP1' or HistAlarmVar =
        // 'O''B' )".
        condition.chop(2);
        sql += QStringLiteral(" and (") + condition + u')';
    }
    return sql;
}

} // namespace qarn
