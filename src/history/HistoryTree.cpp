/*
 * Builds the alarm-history tree and answers the tree model's questions about it. Ordinary nodes
 * live in a vector addressed by their number, with a hash from key to number. A time node keeps
 * its row in detailRows_, so its twelve details exist only as encoded numbers above kDetailBit and
 * get their keys and texts on demand. buildHistoryTree reads its columns once through TreeColumns
 * and walks or makes every level of every row with walkOrMake.
 */
#include "history/HistoryTree.h"

#include "history/HistorySettings.h"

#include <algorithm>
#include <cstdio>

namespace qarn {

const std::array<const char*, HistoryTree::kDetails> HistoryTree::kDetailColumns = {
    "HistAlarmVar",        "HistAlarmVarDesc",   "HistAlarmValor",     "HistAlarmEstado",
    "HistAlarmReconocida", "HistAlarmHr_Act",    "HistAlarmHr_DesAct", "HistAlarmHr_Reconocimiento",
    "HistAlarmUsers",      "HistAlarmCategoria", "HistAlarmUbicacion", "HistAlarmFuncion"};

namespace {

// Kept in the same order as kDetailColumns; text() puts the label of a detail's place before its
// value.
const char* const kDetailLabels[HistoryTree::kDetails] = {
    " Variable: ",         " Desc.Variable: ", " Valor: ",
    " Estado: ",           " Reconocida: ",    " HR Activacion: ",
    " HR Desactivacion: ", " HR Reconocida: ", " Reconocida por: ",
    " Categoria: ",        " Ubicacion: ",     " Funcion: "};

// These places are turned into texts through texts_ instead of being shown as raw values.
constexpr int kStatePlace = 3;
constexpr int kAcknowledgementPlace = 4;

// A negative or out-of-range column reads as a null QVariant, so a short row shows empty.
QVariant at(const QVariantList& row, int column) {
    return column >= 0 && column < row.size() ? row.at(column) : QVariant();
}

QString textAt(const QVariantList& row, int column) {
    return historyValueText(at(row, column));
}

} // namespace

HistoryTree::HistoryTree(const HistoryResult& result, AlarmTexts texts) : texts_(std::move(texts)) {
    for (int i = 0; i < kDetails; ++i)
        detailColumns_[size_t(i)] = result.column(QLatin1String(kDetailColumns[size_t(i)]));
}

int HistoryTree::add(int parent, const QString& key, const QString& text) {
    // find() also knows detail keys, so a key equal to a detail's cannot become a plain node.
    if (find(key) >= 0) return -1; // a detail's key too
    bool made = false;
    const int node = walkOrMake(parent, key, text, made);
    return made ? node : -1;
}

int HistoryTree::walkOrMake(int parent, const QString& key, const QString& text, bool& made) {
    made = false;
    // Past this many nodes the numbers of details would run out; no history
    // view comes near it (it would take tens of gigabytes).
    if (nodes_.size() >= size_t(kDetailBit >> 4)) return index_.value(key, -1);
    // One look in the index, whether the key is new or not: a tree holds a
    // hundred thousand nodes.
    const qsizetype before = index_.size();
    // operator[] inserts a zero slot for a new key, and the grown size tells that it was new, so
    // lookup and insert share one probe. For a known key, text and parent are ignored.
    int& slot = index_[key];
    if (index_.size() == before) return slot;
    made = true;
    const int index = int(nodes_.size());
    slot = index;
    nodes_.push_back(Node{key, text, parent, -1, {}});
    if (parent < 0)
        roots_.push_back(index);
    else
        nodes_[size_t(parent)].children.push_back(index);
    return index;
}

void HistoryTree::Cargar_VALOR_RecordSet_AlNodo(int node, const QVariantList& row) {
    Node& n = nodes_[size_t(node)];
    // Only the first row that reaches a node supplies its details.
    if (n.details >= 0) return; // their keys are held already
    n.details = int(detailRows_.size());
    detailRows_.push_back(row); // shares the result's row, no copy
}

void HistoryTree::reserve(qsizetype nodes) {
    nodes_.reserve(size_t(nodes));
    index_.reserve(nodes);
}

void HistoryTree::clear() {
    nodes_.clear();
    roots_.clear();
    index_.clear();
    detailRows_.clear();
}

QString HistoryTree::key(int node) const {
    if (!isDetail(node)) return nodes_[size_t(node)].key;
    // For example, owner key "A-B" with place 0 gives "A-B-HistAlarmVar"; find() splits such a key
    // back at its last dash.
    return nodes_[size_t(ownerOf(node))].key + u'-' +
           QLatin1String(kDetailColumns[size_t(placeOf(node))]);
}

QString HistoryTree::text(int node) const {
    if (!isDetail(node)) return nodes_[size_t(node)].text;
    const QVariantList& row = detailRows_[size_t(nodes_[size_t(ownerOf(node))].details)];
    return QLatin1String(kDetailLabels[placeOf(node)]) + detailValue(row, placeOf(node));
}

QString HistoryTree::detailValue(const QVariantList& row, int place) const {
    const QVariant value = at(row, detailColumns_[size_t(place)]);
    bool ok = false;
    if (place == kStatePlace) {
        const int state = value.toInt(&ok);
        // Only an integer from 0 to 13 reaches statusText; anything else shows empty.
        return ok && state >= 0 && state <= 13 ? texts_.statusText(qint16(state)) : QString();
    }
    if (place == kAcknowledgementPlace) {
        const int acknowledged = value.toInt(&ok);
        // 1 reads as acknowledged, 0 and 3 as not acknowledged, and any other value shows nothing.
        if (ok && acknowledged == 1) return texts_.acknowledged;
        if (ok && (acknowledged == 0 || acknowledged == 3)) return texts_.notAcknowledged;
        return {};
    }
    return historyValueText(value);
}

int HistoryTree::parent(int node) const {
    return isDetail(node) ? ownerOf(node) : nodes_[size_t(node)].parent;
}

// A node's details come before its other children: they are added when the
// node is made.
int HistoryTree::detailCount(int node) const {
    return !isDetail(node) && nodes_[size_t(node)].details >= 0 ? kDetails : 0;
}

int HistoryTree::childCount(int node) const {
    if (isDetail(node)) return 0;
    return detailCount(node) + int(nodes_[size_t(node)].children.size());
}

int HistoryTree::child(int node, int row) const {
    // An out-of-range row gives -1, which index() turns into an invalid index.
    if (row < 0 || row >= childCount(node)) return -1;
    const int details = detailCount(node);
    // For a node holding a row, rows 0..11 are its details and row 12 is its first ordinary child.
    return row < details ? detailId(node, row)
                         : nodes_[size_t(node)].children[size_t(row - details)];
}

int HistoryTree::row(int node) const {
    if (isDetail(node)) return placeOf(node);
    const int parent = nodes_[size_t(node)].parent;
    const std::vector<int>& siblings = parent < 0 ? roots_ : nodes_[size_t(parent)].children;
    // Nodes are numbered in the order they were added, as are siblings, so
    // the place is found by a binary search.
    const auto place = std::lower_bound(siblings.begin(), siblings.end(), node) - siblings.begin();
    // Roots have no details above them. Under a parent holding a row, the second child (place 1)
    // is row 13.
    return int(place) + (parent < 0 ? 0 : detailCount(parent));
}

int HistoryTree::find(const QString& key) const {
    if (const auto found = index_.constFind(key); found != index_.constEnd()) return *found;
    // A detail's key: its time node's key, "-" and its column.
    const qsizetype dash = key.lastIndexOf(u'-');
    if (dash < 0) return -1;
    const QStringView column = QStringView(key).mid(dash + 1);
    for (int place = 0; place < kDetails; ++place) {
        if (column != QLatin1String(kDetailColumns[size_t(place)])) continue;
        // The key names a detail only if its owner exists and holds a row.
        const int owner = index_.value(key.left(dash), -1);
        return owner >= 0 && nodes_[size_t(owner)].details >= 0 ? detailId(owner, place) : -1;
    }
    return -1;
}

namespace {

// The columns the chains read, looked up once per result.
struct TreeColumns {
    int funcion, categoria, ubicacion, variable, fechaHora;
    explicit TreeColumns(const HistoryResult& r)
        : funcion(r.column(QStringLiteral("HistAlarmFuncion"))),
          categoria(r.column(QStringLiteral("HistAlarmCategoria"))),
          ubicacion(r.column(QStringLiteral("HistAlarmUBICACION"))),
          variable(r.column(QStringLiteral("HistAlarmVar"))),
          fechaHora(r.column(QStringLiteral("HistAlarmFechaHora"))) {}
};

// From a variable node down: the variable, the date and the time, then the
// details under a time node this row made.
void addVariableChain(HistoryTree& tree, int parent, const QString& parentKey,
                      const QVariantList& row, const TreeColumns& c) {
    // Upper-casing makes the same variable in any case share one node.
    const QString variable = textAt(row, c.variable).toUpper();
    const QDateTime time = historyDateTime(at(row, c.fechaHora));
    QString dateText, timeText;
    if (time.isValid()) {
        const QDate d = time.date();
        const QTime t = time.time();
        char buffer[16];
        // The year keeps two digits, so 2024 becomes 24. "dd/mm/yy" needs 9 bytes, within the
        // buffer of 16.
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", d.day(), d.month(), d.year() % 100);
        dateText = QString::fromLatin1(buffer);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
        timeText = QString::fromLatin1(buffer);
    }

    bool made = false;
    // Each level extends its parent's key, e.g. "FUNCION-X" plus "-" and the variable.
    QString key = parentKey.isEmpty() ? variable : parentKey + u'-' + variable;
    int node = tree.walkOrMake(parent, key, variable, made);
    // An invalid time leaves both texts empty, and nodes are still made with empty texts and keys
    // ending in "-".
    for (const QString* text : {&dateText, &timeText}) {
        if (node < 0) return; // the tree is full
        key += u'-' + *text;
        node = tree.walkOrMake(node, key, *text, made);
    }
    // made comes from the last walkOrMake, the time node's. An existing time node means the same
    // variable in the same second, whose row adds no details.
    if (made) tree.Cargar_VALOR_RecordSet_AlNodo(node, row);
}

} // namespace

HistoryTree buildHistoryTree(const HistoryResult& result, const QString& grouping,
                             const AlarmTexts& texts) {
    HistoryTree tree(result, texts);
    const TreeColumns c(result);
    if (grouping == QLatin1String(HistorySettings::kByFunctionCategoryLocation)) {
        const struct {
            const char* root;
            int column;
        } groups[] = {
            {"FUNCION", c.funcion}, {"CATEGORIA", c.categoria}, {"UBICACION", c.ubicacion}};
        // A row makes at most a variable, a date and a time under each of the
        // three groups.
        tree.reserve(result.rowCount() * 9 + 3);
        int roots[3];
        for (int g = 0; g < 3; ++g)
            roots[g] = tree.add(-1, QLatin1String(groups[g].root), QLatin1String(groups[g].root));
        for (const QVariantList& row : result.rows) {
            for (int g = 0; g < 3; ++g) {
                const QString value = textAt(row, groups[g].column).toUpper();
                // A row without a value for a group adds nothing under that group.
                if (value.isEmpty()) continue;
                bool made = false;
                const QString key = QLatin1String(groups[g].root) + u'-' + value;
                const int node = tree.walkOrMake(roots[g], key, value, made);
                // node is negative only when the tree is full.
                if (node >= 0) addVariableChain(tree, node, key, row, c);
            }
        }
    } else if (grouping == QLatin1String(HistorySettings::kByVariable)) {
        // Each row makes at most a variable, a date and a time node.
        tree.reserve(result.rowCount() * 3);
        for (const QVariantList& row : result.rows)
            addVariableChain(tree, -1, QString(), row, c);
    }
    // Any other grouping returns a tree with no nodes.
    return tree;
}

} // namespace qarn
