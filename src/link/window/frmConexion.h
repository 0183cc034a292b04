#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace qarn {

class ConnectionManager;
class FrmEscribirVariable;
class VariableListModel;
class VariableService;

// The connection window: loaded once at start-up and kept for the life of the
// process, mostly hidden. It owns the link (socket, receive buffer, variable
// table) and shows its state, the receive buffer and the variable list.
class frmConexion : public QWidget {
    Q_OBJECT
public:
    explicit frmConexion(QWidget* parent = nullptr);
    ~frmConexion() override;

    // The load: clears the table and starts connecting at once.
    void load();
    // The program itself is closing: a close request is no longer refused.
    void allowClose() { closing_ = true; }

    ConnectionManager& link() { return *link_; }
    VariableService& variables() { return *service_; }
    VariableListModel* listModel() const { return model_; }
    QTableView* listVariables() const { return listVariables_; }
    // The write dialog for a row of the list, as a double-click opens it.
    void openWriteDialog(int row);
    FrmEscribirVariable* writeDialog() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refreshLabels();

    ConnectionManager* link_;
    std::unique_ptr<VariableService> service_;
    VariableListModel* model_;
    QLabel* lblIP_;
    QLabel* lblConexion_;
    QLabel* lblTiempoParaConectar_;
    QLabel* lblSegundosKeepALive_;
    QLabel* lblReintentosKeepALive_;
    QLabel* lblSincronizando_;
    QLabel* lblSincronizado_;
    QPlainTextEdit* text2_;
    QTableView* listVariables_;
    QPushButton* btnSalir_;
    QPointer<FrmEscribirVariable> writeDialog_;
    bool closing_ = false;
};

} // namespace qarn
