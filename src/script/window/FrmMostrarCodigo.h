#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;
class QTextEdit;

namespace qarn {

// The code viewer of one error-list entry: three information lines
// (LstInfo), the code with numbered lines (RichTextBox1) and the failing part
// marked, and btnVerCodigoAux when the entry names the display function
// where execution stopped. Closing it deletes it.
class FrmMostrarCodigo : public QWidget {
    Q_OBJECT
public:
    explicit FrmMostrarCodigo(QWidget* parent = nullptr);

    // Fills the viewer. The mark is `lineaABuscar` searched in `codigo` from
    // `aPartir` on (1-based), or, without a line, the range `desde` (1-based),
    // `largo` of `codigo`.
    void CargarDatos(const QString& fecha, const QString& origen, const QString& descripcion,
                     const QString& codigo, const QString& lineaABuscar = {}, double aPartir = 1,
                     const QString& codAux = {}, double desde = 0, double largo = 0);

    // The marked part of RichTextBox1 (what the operator sees highlighted),
    // empty when nothing is marked.
    QString markedText() const;

public slots:
    // A second viewer on the display function where execution stopped.
    FrmMostrarCodigo* verCodigoAux();

private:
    void mark(qsizetype start, qsizetype length);

    QListWidget* LstInfo;
    QTextEdit* RichTextBox1;
    QPushButton* btnVerCodigoAux;

    QString fecha_;
    QString codAux_;
    double auxDesde_ = 0;
    double auxLargo_ = 0;
    QString codigo_;
};

} // namespace qarn
