#pragma once

#include "link/ErrorReporter.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qarn {

class FrmMostrarCodigo;
class MediaPlayer;

// The script error list: one entry per distinct failure of display code
// (time, origin, description, code, and for numbered code what the code
// viewer marks). Errors are reported to one instance, the reporting one: the
// latest made for a display load, else one made on first use. Scripts see a
// further, default instance as "FrmErrores".
class FrmErrores : public QWidget, public ErrorReporter {
    Q_OBJECT
public:
    explicit FrmErrores(QWidget* parent = nullptr);
    // Sounds through `player` instead of the window's own, which is made when
    // it first plays.
    explicit FrmErrores(std::unique_ptr<MediaPlayer> player, QWidget* parent = nullptr);
    ~FrmErrores() override;

    Q_INVOKABLE void AgregarAList(const QString& origen, const QString& descripcion,
                                  const QString& codigo);
    Q_INVOKABLE void AgregarAListNumerado(const QString& origen, const QString& descripcion,
                                          const QString& codigo, const QString& lineaABuscar,
                                          double aPartir, const QString& codAux,
                                          double desdeDondePintarCodigoAux,
                                          double largoAPintarCodigoAux);
    Q_INVOKABLE bool yaExisteErrorEnLista(const QString& origen, const QString& descripcion,
                                          const QString& codigo) const;

    // While ticked, nothing is listed and the window is not raised.
    bool stopped() const;

    // ErrorReporter: the variable service's bad references.
    void reportError(const QString& origin, const QString& description,
                     const QString& code) override;

    // Shows the window if hidden and brings it to the front.
    void bringToFront();

    // The instance errors go to, made (hidden) when there is none.
    static FrmErrores& reporting();
    // A new reporting instance, replacing the previous one (each display load),
    // for the display whose script layer is `holder`. An instance goes once
    // nothing can reach it: its holder is gone and a later one replaced it
    // (at once when hidden, when the operator closes it otherwise). A station
    // reloads its project at every reconnection; kept, they would pile up.
    static FrmErrores* newReportingInstance(QObject* holder = nullptr);
    // The instance scripts know as "FrmErrores".
    static FrmErrores& defaultInstance();
    // Forwards to whichever instance is reporting at the time of the report.
    static ErrorReporter& reporter();

public slots:
    // The code viewer on one entry (what choosing it in the list opens).
    FrmMostrarCodigo* mostrarCodigo(QTreeWidgetItem* entry);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createColumns();
    void playErrorSound();
    void releaseWhenUnreachable();

    QTreeWidget* ListView1;
    QCheckBox* ChSound;
    QCheckBox* ChStop;
    std::unique_ptr<MediaPlayer> player_;
    bool heldByDisplay_ = false;
};

} // namespace qarn
