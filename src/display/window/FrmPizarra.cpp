#include "display/window/FrmPizarra.h"

#include "display/window/StaleDataOverlay.h"

#include "display/DisplayReader.h"
#include "display/window/DisplayBoard.h"
#include "display/window/DisplayScaling.h"
#include "display/window/WindowPrinting.h"
#include "display/window/WindowTitle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>

#include "display/window/BgrColor.h"

#include <cmath>

namespace qarn {

namespace {
constexpr double kTwipsPerPixel = 15;
int pixels(double twips) {
    return int(std::lround(twips / kTwipsPerPixel));
}
} // namespace

FrmPizarra::FrmPizarra(QWidget* parent)
    : QWidget(parent), board_(new DisplayBoard(this)),
      hScroll_(new QScrollBar(Qt::Horizontal, this)), vScroll_(new QScrollBar(Qt::Vertical, this)),
      lblTitulo_(new QLabel(this)), lblTituloSN_(new QLabel(this)) {
    lblTitulo_->hide();
    lblTituloSN_->hide();
    board_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(board_);
    connect(hScroll_, &QScrollBar::valueChanged, this,
            [this](int v) { board_->move(-v, board_->y()); });
    connect(vScroll_, &QScrollBar::valueChanged, this,
            [this](int v) { board_->move(board_->x(), -v); });
    iniciar_display();
}

FrmPizarra::~FrmPizarra() = default;

void FrmPizarra::iniciar_display() {
    RemoverObjetos();
    board_->move(0, 0);
}

void FrmPizarra::RemoverObjetos() {
    board_->RemoverObjetos();
}

QString FrmPizarra::Abrir_Formulario(const QString& path, const Progress& progress) {
    DisplayReadResult read = DisplayReader::readFile(path);
    problems_ = std::move(read.problems);
    if (!read.display) return read.failure;
    iniciar_display();
    display_ = std::move(*read.display);
    const DisplayDocument& d = *display_;
    applyWindowSettings(d.window);
    if (progress.message)
        progress.message(QStringLiteral("Archivo: ") + d.name + QStringLiteral(".dis"),
                         d.screenName);
    board_->build(d, progress.advance);
    growBoardToObjects(d.window);
    board_->createTimers();
    Form_Resize();
    return QString();
}

void FrmPizarra::applyWindowSettings(const DisplayWindowSettings& s) {
    if (s.width || s.height)
        frame()->resize(s.width ? pixels(*s.width) : frame()->width(),
                        s.height ? pixels(*s.height) : frame()->height());
    board_->move(0, 0);
    board_->setBoardWidth(s.boardWidth ? *s.boardWidth / kTwipsPerPixel : width());
    board_->setBoardHeight(s.boardHeight ? *s.boardHeight / kTwipsPerPixel : height());
    lblTitulo_->setText(s.titleText);
    lblTituloSN_->setText(s.titleMode);
    setWindowTitle(captionWhileReading(s.titleMode, s.titleText));
    if (s.state) {
        if (*s.state == 1)
            frame()->setWindowState(Qt::WindowMinimized);
        else if (*s.state == 2)
            frame()->setWindowState(Qt::WindowMaximized);
    }
    if (s.left && s.top) frame()->move(pixels(*s.left), pixels(*s.top));
    if (s.backColor) {
        board_->setBackColor(*s.backColor);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, colorFromBgr(*s.backColor));
        setPalette(pal);
        setAutoFillBackground(true);
    }
}

void FrmPizarra::growBoardToObjects(const DisplayWindowSettings& s) {
    // A layout that gives no drawing size draws on the window's size, grown
    // to hold every object.
    const QRect used = board_->childrenRect();
    if (!s.boardWidth)
        board_->setBoardWidth(std::max(board_->boardWidth(), double(used.right() + 1)));
    if (!s.boardHeight)
        board_->setBoardHeight(std::max(board_->boardHeight(), double(used.bottom() + 1)));
}

QString FrmPizarra::titleMode() const {
    return lblTituloSN_->text();
}
QString FrmPizarra::titleText() const {
    return lblTitulo_->text();
}

void FrmPizarra::setTitleMode(const QString& mode) {
    if (mode == lblTituloSN_->text()) return;
    lblTituloSN_->setText(mode);
    setWindowTitle(captionOnModeChange(mode, lblTitulo_->text()));
}

void FrmPizarra::setTitleText(const QString& text) {
    lblTitulo_->setText(text);
}

void FrmPizarra::realizar_ENVIAR_ADELANTE_FISICAMENTE(int id, int tipo) {
    board_->realizar_ENVIAR_ADELANTE_FISICAMENTE(id, tipo);
}
void FrmPizarra::InsertOrden(int idObj, int tipo, int orden) {
    board_->InsertOrden(idObj, tipo, orden);
}
void FrmPizarra::reubicar_LebelsDePoligonos() {
    board_->reubicar_LebelsDePoligonos();
}
void FrmPizarra::REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador(int group) {
    board_->REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador(group);
}

void FrmPizarra::Up_ActiveF_TodasMATRICES() {
    if (display_) board_->Up_ActiveF_TodasMATRICES(display_->metaObjects);
}

void FrmPizarra::Apli_factores(double fx, double fy) {
    board_->Apli_factores(fx, fy);
}
void FrmPizarra::deshacer_factores(double fx, double fy) {
    board_->deshacer_factores(fx, fy);
}

QWidget* FrmPizarra::frame() {
    // Inside the main window's document area the size and place the display
    // gives are the sub-window's, frame included, as a window's always were.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

QSize FrmPizarra::screenSize() const {
    if (screenSize_.isValid()) return screenSize_;
    const QScreen* s = screen();
    return s ? s->size() : QSize(1280, 1024);
}

void FrmPizarra::ajustar_display() {
    const QSize screen = screenSize();
    if (ajustado_) {
        factor_ = 1 / factor_;
        deshacer_factores(factor_, factor_);
        frame()->resize(savedSize_);
        ajustado_ = false;
    } else {
        savedSize_ = frame()->size();
        const ScreenFit fit = ajustar_display_plan(
            {board_->boardWidth(), board_->boardHeight(), frame()->width() * kTwipsPerPixel,
             frame()->height() * kTwipsPerPixel, screen.width() * kTwipsPerPixel,
             screen.height() * kTwipsPerPixel});
        factor_ = fit.factor;
        if (fit.resizesWindow) {
            frame()->resize(pixels(fit.windowWidth), pixels(fit.windowHeight));
            frame()->move(0, int(centredTop(screen.height(), frame()->height())));
        }
        ajustado_ = true;
        Apli_factores(factor_, factor_);
    }
    board_->move(0, int(centredTop(height(), board_->boardHeight())));
    frame()->move(0, int(centredTop(screen.height(), frame()->height())));
}

void FrmPizarra::ajustar_display2() {
    const QSize screen = screenSize();
    const IndependentFit fit =
        ajustar_display2_plan({board_->boardWidth(), board_->boardHeight(), 0, 0,
                               screen.width() * kTwipsPerPixel, screen.height() * kTwipsPerPixel});
    factor_ = fit.factorX;
    factorY_ = fit.factorY;
    Apli_factores(factor_, factorY_);
    board_->move(0, int(centredTop(height(), board_->boardHeight())));
}

void FrmPizarra::Form_Resize() {
    const int inner = height(), innerWidth = width();
    hScroll_->setGeometry(0, inner - hScroll_->sizeHint().height(), innerWidth,
                          hScroll_->sizeHint().height());
    vScroll_->setGeometry(innerWidth - vScroll_->sizeHint().width(), 0,
                          vScroll_->sizeHint().width(), inner - hScroll_->height());
    // A board smaller than the window has nothing to scroll to.
    hScroll_->setMaximum(std::max(0, scrollMaximum(board_->boardWidth(), innerWidth)));
    vScroll_->setMaximum(std::max(0, scrollMaximum(board_->boardHeight(), inner)));
    hScroll_->raise();
    vScroll_->raise();
}

bool FrmPizarra::scrollBarsShown() const {
    return !hScroll_->isHidden() && !vScroll_->isHidden();
}

void FrmPizarra::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
    if (staleOverlay_) staleOverlay_->setGeometry(rect());
}

void FrmPizarra::setStaleBanner(const QString& text) {
    if (text.isEmpty()) {
        if (staleOverlay_) staleOverlay_->hide();
        return;
    }
    if (!staleOverlay_) staleOverlay_ = new StaleDataOverlay(this);
    staleOverlay_->setText(text);
    staleOverlay_->setGeometry(rect());
    staleOverlay_->raise();
    staleOverlay_->show();
}

QString FrmPizarra::staleBanner() const {
    return staleOverlay_ && !staleOverlay_->isHidden() ? staleOverlay_->text() : QString();
}

void FrmPizarra::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_E && event->modifiers() == Qt::ControlModifier) {
        emit reloadRequested(slot_);
    } else if (event->key() == Qt::Key_F9) {
        ajustar_display();
    } else if (event->key() == Qt::Key_F11) {
        Form_Resize();
        hScroll_->show();
        vScroll_->show();
    } else if (event->key() == Qt::Key_F12) {
        hScroll_->hide();
        vScroll_->hide();
    } else {
        QWidget::keyPressEvent(event);
    }
}

QPrinter& FrmPizarra::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool FrmPizarra::Imprimir() {
    QPrinter& p = printer();
    const bool chosen =
        choosePrinter_ ? choosePrinter_(p) : QPrintDialog(&p, this).exec() == QDialog::Accepted;
    return chosen && printWindowImage(*this, p);
}

bool FrmPizarra::ImprimirHorizontal() {
    printer().setPageOrientation(QPageLayout::Landscape);
    return printWindowImage(*this, printer());
}

bool FrmPizarra::ImprimirVertical() {
    printer().setPageOrientation(QPageLayout::Portrait);
    return printWindowImage(*this, printer());
}

} // namespace qarn
