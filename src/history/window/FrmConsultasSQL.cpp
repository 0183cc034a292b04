/*
 * Builds the history query's settings dialog in its constructor, fills the two trees, then copies
 * the saved HistorySettings into the controls. The flag settingControls_ is raised whenever code
 * sets controls, so the date, time and check handlers ignore the signals this causes and react
 * only to the operator. Checks in the variable tree cascade from a group to its children and back
 * up to the group. A 500 ms timer re-checks any group with a checked child. Storing copies the
 * controls back into the same record and passes it, with the project folder, to
 * GuardarConfiguracionHistoricos.
 */
#include "history/window/FrmConsultasSQL.h"

#include "history/HistorySettings.h"
#include "history/window/HistoryDialogs.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qarn {

namespace {

// Sets the object name and returns the widget, so each widget is created and named in one
// expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The eleven column flags, in the order of their check boxes.
qint16 HistorySettings::*const kFlagOrder[] = {
    &HistorySettings::Check_Ver_DescVariable,      &HistorySettings::Check_Ver_Estados,
    &HistorySettings::Check_Ver_Reconocida,        &HistorySettings::Check_Ver_Hr_Activacion,
    &HistorySettings::Check_Ver_Hr_DesActivacion,  &HistorySettings::Check_Ver_Hr_Reconocimiento,
    &HistorySettings::Check_Ver_User_Reconocieron, &HistorySettings::Check_Ver_User_Destino,
    &HistorySettings::Check_Ver_Funcion,           &HistorySettings::Check_Ver_Categoria,
    &HistorySettings::Check_Ver_Ubicacion,
};

// Pairs with kFlagOrder by index: columnChecks_[i] is built from entry i here and reads and writes
// flag i there, so both tables must keep the same length and order.
const struct {
    const char* name;
    const char* caption;
} kColumnChecks[] = {
    {"ChVarDesc", "Descripcion de variable"},
    {"ChEstados", "Estados"},
    {"ChReconocidaSN", "Reconocida"},
    {"ChHrAct", "Hora de activacion"},
    {"ChHrDesAct", "Hora de desactivacion"},
    {"ChHrReconocida", "Hora de reconocimiento"},
    {"ChUsers_Reconocieron", "Usuarios que reconocieron"},
    {"ChUsersDestino", "Usuarios destino"},
    {"ChFuncionAlarma", "Funcion"},
    {"ChCategoriaAlarma", "Categoria"},
    {"ChUbicacionAlarma", "Ubicacion"},
};

} // namespace

FrmConsultasSQL::FrmConsultasSQL(HistorySettings& settings, const QString& projectFolder,
                                 const QStringList& variables, HistoryDialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent), settings_(settings), projectFolder_(projectFolder), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmConsultasSQL"));
    setWindowTitle(QStringLiteral("Configurar consultas"));

    auto* range = new QGroupBox(QStringLiteral("Rango de fechas"), this);
    MView_Fecha_Inicio = named(new QCalendarWidget(range), "MView_Fecha_Inicio");
    DTPiker_HR_inicio = named(new QTimeEdit(range), "DTPiker_HR_inicio");
    MView_Fecha_Final = named(new QCalendarWidget(range), "MView_Fecha_Final");
    DTPiker_HR_Final = named(new QTimeEdit(range), "DTPiker_HR_Final");
    // Seconds are shown because the stored range keeps them.
    for (QTimeEdit* t : {DTPiker_HR_inicio, DTPiker_HR_Final})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(MView_Fecha_Inicio, 0, 0);
    rangeLayout->addWidget(MView_Fecha_Final, 0, 1);
    rangeLayout->addWidget(DTPiker_HR_inicio, 1, 0);
    rangeLayout->addWidget(DTPiker_HR_Final, 1, 1);

    auto* view = new QGroupBox(QStringLiteral("Vista"), this);
    OptTabla = named(new QRadioButton(QStringLiteral("Tabla"), view), "OptTabla");
    OptArbol = named(new QRadioButton(QStringLiteral("Arbol"), view), "OptArbol");
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->addWidget(OptTabla);
    viewLayout->addWidget(OptArbol);

    auto* columns = new QGroupBox(QStringLiteral("Columnas"), this);
    auto* columnsLayout = new QVBoxLayout(columns);
    for (const auto& c : kColumnChecks) {
        auto* box = named(new QCheckBox(QString::fromLatin1(c.caption), columns), c.name);
        columnChecks_ << box;
        columnsLayout->addWidget(box);
    }

    auto* grouping = new QGroupBox(QStringLiteral("Arbol"), this);
    OptVerArbolPorEstados =
        named(new QRadioButton(QStringLiteral("Por estados"), grouping), "OptVerArbolPorEstados");
    OptVerArbolPorFunCatUbi =
        named(new QRadioButton(QStringLiteral("Por funcion, categoria y ubicacion"), grouping),
              "OptVerArbolPorFunCatUbi");
    OptVerArbolPorVar =
        named(new QRadioButton(QStringLiteral("Por variables"), grouping), "OptVerArbolPorVar");
    TreeView1 = named(new QTreeWidget(grouping), "TreeView1");
    TreeView1->setHeaderHidden(true);
    auto* groupingLayout = new QVBoxLayout(grouping);
    for (QWidget* w : std::initializer_list<QWidget*>{
             OptVerArbolPorEstados, OptVerArbolPorFunCatUbi, OptVerArbolPorVar, TreeView1})
        groupingLayout->addWidget(w);

    auto* filter = new QGroupBox(QStringLiteral("Variables"), this);
    OptionVerTodasLasVariables =
        named(new QRadioButton(QStringLiteral("Ver todas las variables"), filter),
              "OptionVerTodasLasVariables");
    OptionFiltrarPorVariables =
        named(new QRadioButton(QStringLiteral("Filtrar por variables"), filter),
              "OptionFiltrarPorVariables");
    TreeViewVars = named(new QTreeWidget(filter), "TreeViewVars");
    TreeViewVars->setHeaderHidden(true);
    auto* filterLayout = new QVBoxLayout(filter);
    filterLayout->addWidget(OptionVerTodasLasVariables);
    filterLayout->addWidget(OptionFiltrarPorVariables);
    filterLayout->addWidget(TreeViewVars);

    Command1 = named(new QPushButton(QStringLiteral("Aplicar"), this), "Command1");
    BtnGuardarSQL = named(new QPushButton(QStringLiteral("Guardar"), this), "BtnGuardarSQL");
    BtnSalir = named(new QPushButton(QStringLiteral("Salir"), this), "BtnSalir");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(BtnGuardarSQL);
    buttons->addWidget(BtnSalir);

    auto* layout = new QGridLayout(this);
    layout->addWidget(range, 0, 0, 1, 2);
    layout->addWidget(view, 1, 0);
    layout->addWidget(columns, 2, 0);
    layout->addWidget(grouping, 1, 1, 2, 1);
    layout->addWidget(filter, 0, 2, 3, 1);
    layout->addLayout(buttons, 3, 0, 1, 3);

    // Each pair of options is one choice.
    for (auto pair : {std::pair{OptTabla, OptArbol},
                      std::pair{OptionVerTodasLasVariables, OptionFiltrarPorVariables}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
    // The three grouping options form a third group, separate from the Tabla/Arbol choice.
    auto* groupingGroup = new QButtonGroup(this);
    for (QRadioButton* b : {OptVerArbolPorEstados, OptVerArbolPorFunCatUbi, OptVerArbolPorVar})
        groupingGroup->addButton(b);

    timer_nodos = named(new QTimer(this), "timer_nodos");
    timer_nodos->setInterval(500);
    // The timer's reconcileParents runs until the dialog is closed through BtnGuardarSQL or
    // BtnSalir, which stop it.
    connect(timer_nodos, &QTimer::timeout, this, &FrmConsultasSQL::reconcileParents);

    connect(MView_Fecha_Inicio, &QCalendarWidget::selectionChanged, this,
            &FrmConsultasSQL::startDayChosen);
    connect(MView_Fecha_Final, &QCalendarWidget::selectionChanged, this,
            &FrmConsultasSQL::endDayChosen);
    for (QTimeEdit* t : {DTPiker_HR_inicio, DTPiker_HR_Final})
        connect(t, &QTimeEdit::timeChanged, this, [this] {
            if (!settingControls_) validad_DTPIKER();
        });
    // Enables the variable tree only while filtering is chosen; toggled fires on changes, and the
    // initial state is set in Cargar_Valores_Guardados.
    connect(OptionFiltrarPorVariables, &QRadioButton::toggled, TreeViewVars, &QWidget::setEnabled);
    connect(TreeViewVars, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (!settingControls_) nodeChecked(node);
    });
    // Stores and saves but keeps the dialog open.
    connect(Command1, &QPushButton::clicked, this, [this] { store(); });
    connect(BtnGuardarSQL, &QPushButton::clicked, this, [this] {
        store();
        timer_nodos->stop();
        accept();
    });
    connect(BtnSalir, &QPushButton::clicked, this, [this] {
        timer_nodos->stop();
        reject();
    });

    InicioDelFormulario(variables);
}

void FrmConsultasSQL::InicioDelFormulario(const QStringList& variables) {
    // Each root shows its caption and keeps its key under Qt::UserRole.
    const char* const roots[][2] = {
        {"Raiz1", "Funcion"}, {"Raiz2", "Categoria"}, {"Raiz3", "Ubicacion"}};
    for (const auto& r : roots) {
        auto* root = new QTreeWidgetItem(TreeView1, {QString::fromLatin1(r[1])});
        root->setData(0, Qt::UserRole, QString::fromLatin1(r[0]));
    }
    // Three sample children are placed under the first root only.
    for (int i = 1; i <= 3; ++i)
        new QTreeWidgetItem(TreeView1->topLevelItem(0),
                            {QStringLiteral("Fecha Hora - Info Alarma - Var %1").arg(i)});
    TreeView1->expandAll();

    // Order matters: the variable tree must exist before saved names are looked up in it.
    CargarVariables(variables);
    Cargar_Valores_Guardados();
    // Raised so that checking saved nodes does not cascade through nodeChecked to every child of a
    // group.
    settingControls_ = true;
    for (const QString& name : settings_.filtroVariables) {
        // The saved list ends with an empty entry (split after a trailing "\r\n"), and that entry
        // is skipped here.
        if (name.isEmpty()) continue;
        // Names no longer in the variable table are not found and are dropped silently.
        if (QTreeWidgetItem* node = Buscar(name)) {
            node->setCheckState(0, Qt::Checked);
            if (QTreeWidgetItem* parent = node->parent()) {
                parent->setCheckState(0, Qt::Checked);
                parent->setExpanded(true);
            }
        }
    }
    settingControls_ = false;
    timer_nodos->start();
}

void FrmConsultasSQL::CargarVariables(const QStringList& variables) {
    settingControls_ = true;
    TreeViewVars->clear();
    QHash<QString, QTreeWidgetItem*> groups;
    QSet<QString> seen;
    for (const QString& name : variables) {
        // Duplicates are dropped case-insensitively, and the first spelling wins: after
        // "TK1_LEVEL", "Tk1_Level" is skipped.
        if (name.isEmpty() || seen.contains(name.toUpper())) continue;
        seen.insert(name.toUpper());
        // The group is the uppercased text before the first "_"; "tk1_level" goes under "TK1", and
        // a name without "_" becomes its own group, e.g. "PUMP".
        const QString group = name.section(u'_', 0, 0).toUpper();
        // The reference lets a new group item be stored in the hash the first time its key is
        // seen.
        QTreeWidgetItem*& parent = groups[group];
        if (!parent) {
            parent = new QTreeWidgetItem(TreeViewVars, {group});
            parent->setCheckState(0, Qt::Unchecked);
        }
        auto* node = new QTreeWidgetItem(parent, {name});
        node->setCheckState(0, Qt::Unchecked);
    }
    settingControls_ = false;
}

void FrmConsultasSQL::Cargar_Valores_Guardados() {
    settingControls_ = true;
    MView_Fecha_Inicio->setSelectedDate(settings_.desde.date());
    DTPiker_HR_inicio->setTime(settings_.desde.time());
    MView_Fecha_Final->setSelectedDate(settings_.hasta.date());
    DTPiker_HR_Final->setTime(settings_.hasta.time());
    const bool tree = settings_.Tipo_VISTA == QLatin1String(HistorySettings::kViewTree);
    OptArbol->setChecked(tree);
    OptTabla->setChecked(!tree);
    for (int i = 0; i < columnChecks_.size(); ++i)
        columnChecks_[i]->setChecked(settings_.*kFlagOrder[i] == 1);
    // When the stored grouping matches none of the three keys, no grouping option ends up checked.
    const QString& g = settings_.Cabecera_De_La_Raiz;
    OptVerArbolPorEstados->setChecked(g == QLatin1String(HistorySettings::kByState));
    OptVerArbolPorFunCatUbi->setChecked(
        g == QLatin1String(HistorySettings::kByFunctionCategoryLocation));
    OptVerArbolPorVar->setChecked(g == QLatin1String(HistorySettings::kByVariable));
    OptionVerTodasLasVariables->setChecked(settings_.VerTodasLasVariables);
    OptionFiltrarPorVariables->setChecked(settings_.FiltrarPorVariables);
    // Set here as well, because the toggled connection does not fire when the filter option stays
    // unchecked.
    TreeViewVars->setEnabled(OptionFiltrarPorVariables->isChecked());
    settingControls_ = false;
}

void FrmConsultasSQL::startDayChosen() {
    if (settingControls_) return;
    // Only future days are refused; today and earlier days are accepted.
    if (MView_Fecha_Inicio->selectedDate() > QDate::currentDate()) {
        dialogs_.critical(QStringLiteral("Fecha incorrecta. (Tiene que ser menor a la actual)"));
        // The blocker keeps the reset from re-entering this handler.
        const QSignalBlocker block(MView_Fecha_Inicio);
        MView_Fecha_Inicio->setSelectedDate(QDate::currentDate());
    }
    validad_DTPIKER();
}

void FrmConsultasSQL::endDayChosen() {
    if (settingControls_) return;
    // Equal days are allowed; only an end day before the start day is reset, and it is set to the
    // start day.
    if (MView_Fecha_Final->selectedDate() < MView_Fecha_Inicio->selectedDate()) {
        dialogs_.critical(QStringLiteral(
            "Fecha incorrecta. (Tiene que ser mayor o igual a la fecha inicial que selecciono)"));
        const QSignalBlocker block(MView_Fecha_Final);
        MView_Fecha_Final->setSelectedDate(MView_Fecha_Inicio->selectedDate());
    }
    validad_DTPIKER();
}

void FrmConsultasSQL::validad_DTPIKER() {
    // Times are compared only when both days are the same; across days any times are accepted.
    if (MView_Fecha_Inicio->selectedDate() != MView_Fecha_Final->selectedDate()) return;
    // Worked example on one day: 14:00 to 09:00 fails this test, so both times are reset to
    // 00:00:00 and 23:59:00.
    if (DTPiker_HR_inicio->time() <= DTPiker_HR_Final->time()) return;
    dialogs_.critical(QStringLiteral("Fecha/Hora Inicial y Fecha/Hora Final, no concuerda"));
    // Guards against the timeChanged lambdas calling this method again while the times are reset.
    settingControls_ = true;
    DTPiker_HR_inicio->setTime(QTime(0, 0, 0));
    DTPiker_HR_Final->setTime(QTime(23, 59, 0));
    settingControls_ = false;
}

// Looks at direct children only; a node without children gives false.
bool FrmConsultasSQL::hayHijosCheckeados(const QTreeWidgetItem* node) {
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->checkState(0) == Qt::Checked) return true;
    return false;
}

void FrmConsultasSQL::nodeChecked(QTreeWidgetItem* node) {
    // The child and parent changes below emit itemChanged again, and the raised flag makes those
    // calls be ignored.
    settingControls_ = true;
    const Qt::CheckState state = node->checkState(0);
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setCheckState(0, state);
    // The group follows its children: unchecking the last checked variable also unchecks the
    // group.
    if (QTreeWidgetItem* parent = node->parent())
        parent->setCheckState(0, hayHijosCheckeados(parent) ? Qt::Checked : Qt::Unchecked);
    settingControls_ = false;
}

// This only turns groups on and never unchecks one, so a group whose children are all cleared
// stays as it is.
void FrmConsultasSQL::reconcileParents() {
    settingControls_ = true;
    for (int i = 0; i < TreeViewVars->topLevelItemCount(); ++i) {
        QTreeWidgetItem* parent = TreeViewVars->topLevelItem(i);
        if (parent->childCount() > 0 && hayHijosCheckeados(parent))
            parent->setCheckState(0, Qt::Checked);
    }
    settingControls_ = false;
}

// Searches only the variables under the groups, not the groups themselves; the match is exact and
// case-sensitive, and the first match is returned.
QTreeWidgetItem* FrmConsultasSQL::Buscar(const QString& text) const {
    for (int i = 0; i < TreeViewVars->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = TreeViewVars->topLevelItem(i);
        for (int j = 0; j < group->childCount(); ++j)
            if (group->child(j)->text(0) == text) return group->child(j);
    }
    return nullptr;
}

QString FrmConsultasSQL::DevolverNodosCheckeadosBuscar() const {
    QString out;
    // The iterator visits the groups as well as the variables, so checked group captions are
    // listed too.
    for (QTreeWidgetItemIterator it(TreeViewVars); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) out += (*it)->text(0) + QStringLiteral("\r\n");
    return out;
}

void FrmConsultasSQL::Guardar_Valores() {
    HistorySettings& s = settings_;
    s.desde = QDateTime(MView_Fecha_Inicio->selectedDate(), DTPiker_HR_inicio->time());
    s.hasta = QDateTime(MView_Fecha_Final->selectedDate(), DTPiker_HR_Final->time());
    // Any state other than Tabla is saved as the tree view.
    s.Tipo_VISTA = QString::fromLatin1(OptTabla->isChecked() ? HistorySettings::kViewTable
                                                             : HistorySettings::kViewTree);
    for (int i = 0; i < columnChecks_.size(); ++i)
        s.*kFlagOrder[i] = columnChecks_[i]->isChecked() ? 1 : 0;
    // When neither of the first two options is checked, by-variable is saved.
    if (OptVerArbolPorEstados->isChecked())
        s.Cabecera_De_La_Raiz = QString::fromLatin1(HistorySettings::kByState);
    else if (OptVerArbolPorFunCatUbi->isChecked())
        s.Cabecera_De_La_Raiz = QString::fromLatin1(HistorySettings::kByFunctionCategoryLocation);
    else
        s.Cabecera_De_La_Raiz = QString::fromLatin1(HistorySettings::kByVariable);
    s.VerTodasLasVariables = OptionVerTodasLasVariables->isChecked();
    s.FiltrarPorVariables = OptionFiltrarPorVariables->isChecked();
    // The trailing "\r\n" leaves an empty last entry, e.g. "TK1\r\nTK1_LEVEL\r\n" gives three
    // entries, the last one empty.
    s.filtroVariables = DevolverNodosCheckeadosBuscar().split(QStringLiteral("\r\n"));
}

void FrmConsultasSQL::store() {
    // The controls are copied into the record first, so the saved record matches what is on
    // screen.
    Guardar_Valores();
    GuardarConfiguracionHistoricos(settings_, projectFolder_);
}

} // namespace qarn
