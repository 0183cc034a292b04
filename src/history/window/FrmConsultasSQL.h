#pragma once

#include <QDialog>
#include <QStringList>

class QCalendarWidget;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace qarn {

class HistoryDialogs;
struct HistorySettings;

// The history query's settings dialog: time range, table or tree, the
// columns, the tree's grouping and the variable filter. It edits the record
// it is given; Command1 stores and saves and stays open, BtnGuardarSQL stores,
// saves and closes, BtnSalir closes without storing.
class FrmConsultasSQL : public QDialog {
    Q_OBJECT
public:
    // `variables`: the variable table's names, each listed once in
    // TreeViewVars under the group its name starts with (up to the first "_").
    FrmConsultasSQL(HistorySettings& settings, const QString& projectFolder,
                    const QStringList& variables, HistoryDialogs& dialogs,
                    QWidget* parent = nullptr);

    void Guardar_Valores();
    // The texts of the checked nodes in tree order, each followed by a
    // carriage-return-line-feed pair.
    QString DevolverNodosCheckeadosBuscar() const;
    static bool hayHijosCheckeados(const QTreeWidgetItem* node);
    // The node of TreeViewVars with that text; null when none.
    QTreeWidgetItem* Buscar(const QString& text) const;

private:
    void InicioDelFormulario(const QStringList& variables);
    void CargarVariables(const QStringList& variables);
    void Cargar_Valores_Guardados();
    void validad_DTPIKER();
    void startDayChosen();
    void endDayChosen();
    void nodeChecked(QTreeWidgetItem* node);
    void reconcileParents();
    void store();

    HistorySettings& settings_;
    QString projectFolder_;
    HistoryDialogs& dialogs_;
    bool settingControls_ = false;

    QCalendarWidget* MView_Fecha_Inicio = nullptr;
    QTimeEdit* DTPiker_HR_inicio = nullptr;
    QCalendarWidget* MView_Fecha_Final = nullptr;
    QTimeEdit* DTPiker_HR_Final = nullptr;
    QRadioButton* OptTabla = nullptr;
    QRadioButton* OptArbol = nullptr;
    QList<QCheckBox*> columnChecks_;
    QRadioButton* OptVerArbolPorEstados = nullptr;
    QRadioButton* OptVerArbolPorFunCatUbi = nullptr;
    QRadioButton* OptVerArbolPorVar = nullptr;
    QRadioButton* OptionVerTodasLasVariables = nullptr;
    QRadioButton* OptionFiltrarPorVariables = nullptr;
    QTreeWidget* TreeViewVars = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* BtnGuardarSQL = nullptr;
    QPushButton* BtnSalir = nullptr;
    QTimer* timer_nodos = nullptr;
};

} // namespace qarn
