#include "history/HistoryTree.h"

#include "history/HistorySettings.h"

#include <cstdio>

namespace qarn {

int HistoryTree::add(int parent, const QString& key, const QString& text) {
    // One look in the index, whether the key is new or not: a tree holds a
    // few hundred thousand nodes.
    const qsizetype before = index_.size();
    int& slot = index_[key];
    if (index_.size() == before) return -1;
    const int index = int(nodes_.size());
    slot = index;
    nodes_.push_back(Node{key, text, parent, {}});
    if (parent < 0)
        roots_.push_back(index);
    else
        nodes_[size_t(parent)].children.push_back(index);
    return index;
}

void HistoryTree::reserve(qsizetype nodes) {
    nodes_.reserve(size_t(nodes));
    index_.reserve(nodes);
}

void HistoryTree::clear() {
    nodes_.clear();
    roots_.clear();
    index_.clear();
}

namespace {

// The columns the tree reads, looked up once per result.
struct TreeColumns {
    int funcion, categoria, ubicacion, variable, fechaHora;
    explicit TreeColumns(const HistoryResult& r)
        : funcion(r.column(QStringLiteral("HistAlarmFuncion"))),
          categoria(r.column(QStringLiteral("HistAlarmCategoria"))),
          ubicacion(r.column(QStringLiteral("HistAlarmUBICACION"))),
          variable(r.column(QStringLiteral("HistAlarmVar"))),
          fechaHora(r.column(QStringLiteral("HistAlarmFechaHora"))) {}
};

QVariant at(const QVariantList& row, int column) {
    return column >= 0 && column < row.size() ? row.at(column) : QVariant();
}

QString textAt(const QVariantList& row, int column) {
    return historyValueText(at(row, column));
}

// The detail columns, in the order of the details, looked up once per result.
struct DetailColumns {
    int var, varDesc, valor, estado, reconocida, act, desAct, reconocimiento, users, categoria,
        ubicacion, funcion;
    explicit DetailColumns(const HistoryResult& r)
        : var(r.column(QStringLiteral("HistAlarmVar"))),
          varDesc(r.column(QStringLiteral("HistAlarmVarDesc"))),
          valor(r.column(QStringLiteral("HistAlarmValor"))),
          estado(r.column(QStringLiteral("HistAlarmEstado"))),
          reconocida(r.column(QStringLiteral("HistAlarmReconocida"))),
          act(r.column(QStringLiteral("HistAlarmHr_Act"))),
          desAct(r.column(QStringLiteral("HistAlarmHr_DesAct"))),
          reconocimiento(r.column(QStringLiteral("HistAlarmHr_Reconocimiento"))),
          users(r.column(QStringLiteral("HistAlarmUsers"))),
          categoria(r.column(QStringLiteral("HistAlarmCategoria"))),
          ubicacion(r.column(QStringLiteral("HistAlarmUbicacion"))),
          funcion(r.column(QStringLiteral("HistAlarmFuncion"))) {}
};

void addDetails(HistoryTree& tree, int node, const DetailColumns& c, const QVariantList& row,
                const AlarmTexts& texts);

// Walks to the node with the key under `parent`, or makes it; `made` tells
// which.
int walkOrMake(HistoryTree& tree, int parent, const QString& key, const QString& text, bool& made) {
    const int found = tree.find(key);
    made = found < 0;
    return made ? tree.add(parent, key, text) : found;
}

// From a variable node down: the variable, the date and the time, then the
// details under a time node this row made.
void addVariableChain(HistoryTree& tree, int parent, const QString& parentKey,
                      const DetailColumns& details, const QVariantList& row, const TreeColumns& c,
                      const AlarmTexts& texts) {
    const QString variable = textAt(row, c.variable).toUpper();
    const QDateTime time = historyDateTime(at(row, c.fechaHora));
    QString dateText, timeText;
    if (time.isValid()) {
        const QDate d = time.date();
        const QTime t = time.time();
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", d.day(), d.month(), d.year() % 100);
        dateText = QString::fromLatin1(buffer);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
        timeText = QString::fromLatin1(buffer);
    }

    bool made = false;
    QString key = parentKey.isEmpty() ? variable : parentKey + u'-' + variable;
    int node = walkOrMake(tree, parent, key, variable, made);
    key += u'-' + dateText.toUpper();
    node = walkOrMake(tree, node, key, dateText, made);
    key += u'-' + timeText.toUpper();
    node = walkOrMake(tree, node, key, timeText, made);
    if (made) addDetails(tree, node, details, row, texts);
}

void addDetails(HistoryTree& tree, int node, const DetailColumns& c, const QVariantList& row,
                const AlarmTexts& texts) {
    const QString parentKey = tree.node(node).key;
    auto add = [&](const char* column, const QString& label, const QString& text) {
        tree.add(node, parentKey + u'-' + QLatin1String(column), label + text);
    };
    auto addValue = [&](const char* column, int index, const char* label) {
        add(column, QLatin1String(label), historyValueText(at(row, index)));
    };

    addValue("HistAlarmVar", c.var, " Variable: ");
    addValue("HistAlarmVarDesc", c.varDesc, " Desc.Variable: ");
    addValue("HistAlarmValor", c.valor, " Valor: ");
    bool ok = false;
    const int state = at(row, c.estado).toInt(&ok);
    add("HistAlarmEstado", QStringLiteral(" Estado: "),
        ok && state >= 0 && state <= 13 ? texts.statusText(qint16(state)) : QString());
    const int acknowledged = at(row, c.reconocida).toInt(&ok);
    QString acknowledgement;
    if (ok && acknowledged == 1)
        acknowledgement = texts.acknowledged;
    else if (ok && (acknowledged == 0 || acknowledged == 3))
        acknowledgement = texts.notAcknowledged;
    add("HistAlarmReconocida", QStringLiteral(" Reconocida: "), acknowledgement);
    addValue("HistAlarmHr_Act", c.act, " HR Activacion: ");
    addValue("HistAlarmHr_DesAct", c.desAct, " HR Desactivacion: ");
    addValue("HistAlarmHr_Reconocimiento", c.reconocimiento, " HR Reconocida: ");
    addValue("HistAlarmUsers", c.users, " Reconocida por: ");
    addValue("HistAlarmCategoria", c.categoria, " Categoria: ");
    addValue("HistAlarmUbicacion", c.ubicacion, " Ubicacion: ");
    addValue("HistAlarmFuncion", c.funcion, " Funcion: ");
}

} // namespace

void Cargar_VALOR_RecordSet_AlNodo(HistoryTree& tree, int node, const HistoryResult& result,
                                   const QVariantList& row, const AlarmTexts& texts) {
    addDetails(tree, node, DetailColumns(result), row, texts);
}

HistoryTree buildHistoryTree(const HistoryResult& result, const QString& grouping,
                             const AlarmTexts& texts) {
    HistoryTree tree;
    const TreeColumns c(result);
    const DetailColumns details(result);
    if (grouping == QLatin1String(HistorySettings::kByFunctionCategoryLocation)) {
        const struct {
            const char* root;
            int column;
        } groups[] = {
            {"FUNCION", c.funcion}, {"CATEGORIA", c.categoria}, {"UBICACION", c.ubicacion}};
        // A row makes at most a variable, a date, a time and twelve details
        // under each of the three groups.
        tree.reserve(result.rowCount() * 45 + 3);
        int roots[3];
        for (int g = 0; g < 3; ++g)
            roots[g] = tree.add(-1, QLatin1String(groups[g].root), QLatin1String(groups[g].root));
        for (const QVariantList& row : result.rows) {
            for (int g = 0; g < 3; ++g) {
                const QString value = textAt(row, groups[g].column).toUpper();
                if (value.isEmpty()) continue;
                bool made = false;
                const QString key = QLatin1String(groups[g].root) + u'-' + value;
                const int node = walkOrMake(tree, roots[g], key, value, made);
                addVariableChain(tree, node, key, details, row, c, texts);
            }
        }
    } else if (grouping == QLatin1String(HistorySettings::kByVariable)) {
        tree.reserve(result.rowCount() * 15);
        for (const QVariantList& row : result.rows)
            addVariableChain(tree, -1, QString(), details, row, c, texts);
    }
    return tree;
}

} // namespace qarn
