#pragma once

#include "history/OdbcConnection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qarn {

// The alarm history query as the operator set it up: which columns the table
// view shows, table or tree, how the tree groups, the time range and the
// variable filter. Column flags and the two filter options live in
// Sis_ConfigClienteAlarma.ini of the open project's folder, the variable list
// in Sis_ConfigClienteAlarma_FiltroVariables.txt beside it, and the table name
// in Sis_Config.ini of the program folder.
struct HistorySettings {
    static constexpr auto kViewTable = "VISTA_DATAGRID";
    static constexpr auto kViewTree = "VISTA_ARBOL";
    static constexpr auto kByFunctionCategoryLocation = "Cabecera_Por_Func_Cat_Ubi";
    static constexpr auto kByVariable = "Cabecera_Por_Variables";
    static constexpr auto kByState = "Cabecera_Por_Estados";
    static constexpr auto kFilterFile = "Sis_ConfigClienteAlarma_FiltroVariables.txt";

    // The column flags: a column shows only when its flag is exactly 1.
    qint16 Check_Ver_DescVariable = 1;
    qint16 Check_Ver_Estados = 1;
    qint16 Check_Ver_Reconocida = 1;
    qint16 Check_Ver_Hr_Activacion = 1;
    qint16 Check_Ver_Hr_DesActivacion = 1;
    qint16 Check_Ver_Hr_Reconocimiento = 1;
    qint16 Check_Ver_User_Reconocieron = 1;
    qint16 Check_Ver_User_Destino = 1;
    qint16 Check_Ver_Categoria = 1;
    qint16 Check_Ver_Funcion = 1;
    qint16 Check_Ver_Ubicacion = 1;

    QString Cabecera_De_La_Raiz = QString::fromLatin1(kByFunctionCategoryLocation);
    QString Tipo_VISTA = QString::fromLatin1(kViewTable);
    bool VerTodasLasVariables = true;
    bool FiltrarPorVariables = false;

    QString tabla = QStringLiteral("historyalarm");
    QDateTime desde;
    QDateTime hasta;
    // Variable names, the last entry always empty.
    QStringList filtroVariables{QString()};
    // The query text, rebuilt whenever the settings are loaded or saved.
    QString consulta;

    // Today from 00:00:00 to 23:59:00: where every load starts.
    void resetRangeToToday();
};

// The process's one record, shared by the history windows and whoever reports.
HistorySettings& historySettings();

// The project-side settings file and filter file of a project folder given
// with its trailing separator; empty without a project.
QString historySettingsFile(const QString& projectFolder);
QString historyFilterFile(const QString& projectFolder);

// Loads the record: the range reset to today, the table name, the eleven
// flags, the tree grouping and the view kind (each key written back when it
// holds its default), then the query text, then the filter options and list.
void CargarConfiguracionHistoricos(HistorySettings& settings, const QString& projectFolder);
// Writes the table name, the flags (decimal text), grouping and view kind,
// then the filter options and list; rebuilds the query text.
void GuardarConfiguracionHistoricos(HistorySettings& settings, const QString& projectFolder);

void CargarFiltroVariables(HistorySettings& settings, const QString& projectFolder);
void GuardarFiltroVariables(const HistorySettings& settings, const QString& projectFolder);

// The filter list from the filter file's text: one entry when the text is
// blank (once its line breaks are gone), else the text split at each
// carriage-return-line-feed pair.
QStringList filterListFromText(const QString& text);

// The shared connection of the history windows, opened with the data-source
// name of the database profile in use. On failure the answer carries the
// text the operator is shown; the connection stays as made (closed).
struct ConnectionOutcome {
    bool opened = false;
    QString message; // "Error al Generar la conexion con los historicos" ...
};
ConnectionOutcome AbrirConexionHistoricos(OdbcConnection& connection);

} // namespace qarn
