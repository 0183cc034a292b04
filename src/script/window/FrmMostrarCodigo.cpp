/*
 * Shows one error's code with numbered lines and the failing part highlighted. CargarDatos stores
 * the entry, builds the text with each line's 1-based number (at least three digits) plus three
 * blanks, and calls mark with a range of the raw code. mark maps code positions to document
 * positions by rebuilding that same line layout, then applies the highlight as an extra selection,
 * which markedText reads back. verCodigoAux opens a second viewer on the stored auxiliary code and
 * range.
 */
#include "script/window/FrmMostrarCodigo.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qarn {

namespace {

// CargarDatos and mark both use this separator's size, so their positions agree.
const QString kBlanks = QStringLiteral("   ");

// One line of the code as shown: where it starts in the code text and where
// its text starts in the viewer's document, after the line number.
struct ShownLine {
    qsizetype codeStart = 0;
    qsizetype length = 0;
    qsizetype shownStart = 0;
};

// Turns stored 1-based numbers into sizes: NaN, infinity or a negative value gives 0, and the cap
// of 1e9 keeps the cast in range; 12.7 gives 12.
qsizetype position(double value) {
    if (!std::isfinite(value) || value < 0) return 0;
    return static_cast<qsizetype>(std::min(value, 1e9));
}

} // namespace

// Qt::Window makes it a top-level window even with a parent, which still deletes it along with
// itself.
FrmMostrarCodigo::FrmMostrarCodigo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Codigo"));
    LstInfo = new QListWidget(this);
    LstInfo->setObjectName(QStringLiteral("LstInfo"));
    // Room for four rows plus a margin; three info lines are added.
    LstInfo->setMaximumHeight(LstInfo->fontMetrics().height() * 4 + 8);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox1->setFontFamily(QStringLiteral("monospace"));
    btnVerCodigoAux = new QPushButton(QStringLiteral("Ver funcion del display"), this);
    btnVerCodigoAux->setObjectName(QStringLiteral("btnVerCodigoAux"));
    btnVerCodigoAux->hide();
    connect(btnVerCodigoAux, &QPushButton::clicked, this, &FrmMostrarCodigo::verCodigoAux);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnVerCodigoAux);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstInfo);
    layout->addWidget(RichTextBox1, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

void FrmMostrarCodigo::CargarDatos(const QString& fecha, const QString& origen,
                                   const QString& descripcion, const QString& codigo,
                                   const QString& lineaABuscar, double aPartir,
                                   const QString& codAux, double desde, double largo) {
    fecha_ = fecha;
    codigo_ = codigo;
    codAux_ = codAux;
    auxDesde_ = desde;
    auxLargo_ = largo;

    LstInfo->clear();
    LstInfo->addItem(QStringLiteral("FECHA/HORA: ") + fecha);
    LstInfo->addItem(QStringLiteral("Objeto: ") + origen);
    LstInfo->addItem(QStringLiteral("Desc: ") + descripcion);

    // Built whole and set once: even long code fills the box at once.
    QString shown;
    // The code plus about eight characters per line for the number and the blanks.
    shown.reserve(codigo.size() + codigo.count(QLatin1Char('\n')) * 8 + 8);
    const QStringList lines = codigo.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // A CR before the newline is dropped, and mark drops the same one so the offsets match.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        shown += QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + kBlanks + line +
                 QLatin1Char('\n');
    }
    RichTextBox1->setPlainText(shown);
    // Reloading clears any earlier mark.
    RichTextBox1->setExtraSelections({});

    if (!lineaABuscar.isEmpty()) {
        // aPartir 1 starts the search at index 0, as do 0 and negative values; the start is
        // clamped to the code size, and text not found leaves nothing marked.
        const qsizetype from = std::max<qsizetype>(position(aPartir) - 1, 0);
        const qsizetype at = codigo.indexOf(lineaABuscar, std::min(from, codigo.size()));
        if (at >= 0) mark(at, lineaABuscar.size());
    } else if (largo > 0) {
        // desde 5 and largo 3 mark code indices 4 to 6.
        mark(std::max<qsizetype>(position(desde) - 1, 0), position(largo));
    }
    btnVerCodigoAux->setVisible(!codAux.isEmpty());
}

// Rebuilds the layout CargarDatos produced from codigo_ alone instead of reading the document.
void FrmMostrarCodigo::mark(qsizetype start, qsizetype length) {
    std::vector<ShownLine> lines;
    qsizetype codeStart = 0;
    qsizetype paragraph = 0; // where the shown line starts, at its number
    while (true) {
        const qsizetype end = codigo_.indexOf(QLatin1Char('\n'), codeStart);
        const qsizetype stop = end < 0 ? codigo_.size() : end;
        const bool cr = stop > codeStart && codigo_.at(stop - 1) == QLatin1Char('\r');
        const qsizetype length = stop - codeStart - (cr ? 1 : 0);
        // Number width as arg gives it: at least three digits.
        const qsizetype number = std::max<qsizetype>(3, QString::number(lines.size() + 1).size());
        const qsizetype textStart = paragraph + number + kBlanks.size();
        lines.push_back({codeStart, length, textStart});
        // Each shown line ends with one newline; "ab\ncd" gives text starts 6 and 15, since "001
        // ab\n" is nine characters.
        paragraph = textStart + length + 1;
        if (end < 0) break;
        codeStart = end + 1;
    }
    // A code position as a position of the document.
    auto shown = [&](qsizetype at) {
        // upper_bound finds the first line starting after `at`; the line before it holds `at`.
        auto it = std::upper_bound(
            lines.begin(), lines.end(), at,
            [](qsizetype value, const ShownLine& line) { return value < line.codeStart; });
        const ShownLine& line = *(it == lines.begin() ? it : it - 1);
        // The offset is clamped to the line's text, so a position on a CR or newline maps to that
        // line's end.
        return line.shownStart + std::clamp<qsizetype>(at - line.codeStart, 0, line.length);
    };
    const qsizetype from = shown(std::min(start, codigo_.size()));
    const qsizetype to = shown(std::min(start + length, codigo_.size()));
    // Empty or reversed ranges mark nothing.
    if (to <= from) return;

    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(RichTextBox1->document());
    // QTextCursor takes int positions.
    selection.cursor.setPosition(static_cast<int>(from));
    selection.cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
    selection.format.setBackground(QColor(255, 230, 0));
    selection.format.setForeground(QColor(160, 0, 0));
    selection.format.setFontWeight(QFont::Bold);
    RichTextBox1->setExtraSelections({selection});
    // An extra selection does not move the view, so the caret is set to the mark's start to scroll
    // it into sight.
    QTextCursor visible(RichTextBox1->document());
    visible.setPosition(static_cast<int>(from));
    RichTextBox1->setTextCursor(visible);
    RichTextBox1->ensureCursorVisible();
}

QString FrmMostrarCodigo::markedText() const {
    const QList<QTextEdit::ExtraSelection> selections = RichTextBox1->extraSelections();
    if (selections.isEmpty()) return {};
    // selectedText gives line breaks as ParagraphSeparator; they are turned back into newlines.
    return selections.first().cursor.selectedText().replace(QChar::ParagraphSeparator,
                                                            QLatin1Char('\n'));
}

FrmMostrarCodigo* FrmMostrarCodigo::verCodigoAux() {
    if (codAux_.isEmpty()) return nullptr;
    auto* viewer = new FrmMostrarCodigo(this);
    // No search line, so the stored range is used; the empty auxiliary code keeps the second
    // viewer's button hidden.
    viewer->CargarDatos(fecha_, QStringLiteral("FUNCION"),
                        QStringLiteral("Aqui se detubo la ejecucion"), codAux_, {}, 1, {},
                        auxDesde_, auxLargo_);
    viewer->show();
    viewer->raise();
    return viewer;
}

} // namespace qarn
