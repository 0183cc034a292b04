#pragma once

#include "display/DisplayDocument.h"
#include "display/DisplayProblem.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPrinter;
class QScrollBar;

namespace qarn {

class StaleDataOverlay;

class DisplayBoard;

// The display window: one display's board under two scroll bars, its title
// labels, keyboard, stacking and scaling. Scripts and events are attached by
// the layers above through the board's controls.
class FrmPizarra : public QWidget {
    Q_OBJECT
public:
    explicit FrmPizarra(QWidget* parent = nullptr);
    ~FrmPizarra() override;

    struct Progress {
        std::function<void(const QString&, const QString&)> message;
        std::function<void()> advance; // after each object; lets events run
    };
    // Reads and builds the display at `path`. Answers an empty text when it
    // was built, else why not (the caller tells the operator).
    QString Abrir_Formulario(const QString& path, const Progress& progress = {});
    // Resets the window for a new display: empty z-order list, no objects.
    void iniciar_display();
    void RemoverObjetos();

    const DisplayDocument* display() const { return display_ ? &*display_ : nullptr; }
    const std::vector<DisplayProblem>& problems() const { return problems_; }
    DisplayBoard* board() const { return board_; }

    // The hidden title labels. Changing the mode retitles the window.
    QString titleMode() const;
    QString titleText() const;
    void setTitleMode(const QString& mode);
    void setTitleText(const QString& text);

    void realizar_ENVIAR_ADELANTE_FISICAMENTE(int id, int tipo);
    void InsertOrden(int idObj, int tipo, int orden);
    void reubicar_LebelsDePoligonos();
    void REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador(int group);
    // Meta controls' current state back into the display's meta tables.
    void Up_ActiveF_TodasMATRICES();

    // Scaling: the fit toggle (F9), the independent fit, and the walks.
    void ajustar_display();
    void ajustar_display2();
    void Apli_factores(double fx, double fy);
    void deshacer_factores(double fx, double fy);
    bool ajustado() const { return ajustado_; }
    double factor() const { return factor_; }
    double factorY() const { return factorY_; }
    // The screen the fits measure, in pixels; the window's own screen unless set.
    void setScreenSize(const QSize& size) { screenSize_ = size; }

    // Places the scroll bars along the edges and sets their ranges.
    void Form_Resize();
    bool scrollBarsShown() const;
    QScrollBar* HScroll1() const { return hScroll_; }
    QScrollBar* VScroll1() const { return vScroll_; }

    // Printing the window's image: through the printer dialog, or straight to
    // the window's printer in landscape or portrait. False on any failure,
    // and for a cancelled dialog.
    bool Imprimir();
    bool ImprimirHorizontal();
    bool ImprimirVertical();
    // The printer the window prints on; tests point it at a PDF file.
    QPrinter& printer();
    // Asks the operator for a printer; the printer dialog unless replaced.
    void setPrinterChooser(std::function<bool(QPrinter&)> choose) {
        choosePrinter_ = std::move(choose);
    }

    int registrySlot() const { return slot_; }
    void setRegistrySlot(int slot) { slot_ = slot; }

    // Values frozen: the board dimmed under a banner with `text`; an empty
    // text takes both away.
    void setStaleBanner(const QString& text);
    QString staleBanner() const;

signals:
    // Ctrl+E: the display asks to be reloaded in place.
    void reloadRequested(int slot);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize screenSize() const;
    QWidget* frame();
    void applyWindowSettings(const DisplayWindowSettings& settings);
    void growBoardToObjects(const DisplayWindowSettings& settings);

    std::optional<DisplayDocument> display_;
    std::vector<DisplayProblem> problems_;
    DisplayBoard* board_;
    QScrollBar* hScroll_;
    QScrollBar* vScroll_;
    QLabel* lblTitulo_;
    QLabel* lblTituloSN_;
    StaleDataOverlay* staleOverlay_ = nullptr; // made on the first cut
    int slot_ = -1;
    bool ajustado_ = false;
    double factor_ = 1;
    double factorY_ = 1;
    QSize savedSize_;
    QSize screenSize_;
    std::unique_ptr<QPrinter> printer_;
    std::function<bool(QPrinter&)> choosePrinter_;
};

} // namespace qarn
