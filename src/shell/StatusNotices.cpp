#include "shell/StatusNotices.h"

#include "core/AuditTrail.h"
#include "core/Idiomas.h"
#include "link/ConnectionManager.h"
#include "shell/ProjectRegistry.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace qarn {

StatusNotices::StatusNotices(ConnectionManager& link, QMainWindow& mainWindow,
                             ProjectRegistry& registry)
    : mainWindow_(mainWindow), registry_(registry), frozen_(new QLabel(&mainWindow)) {
    frozen_->setObjectName(QStringLiteral("lblValoresCongelados"));
    frozen_->setStyleSheet(
        QStringLiteral("QLabel { background: #b22222; color: white; font-weight: bold; "
                       "padding: 1px 8px; }"));
    frozen_->hide();
    mainWindow.statusBar()->addPermanentWidget(frozen_, 1);
    connect(&link, &ConnectionManager::linkLost, this, &StatusNotices::linkLost);
    connect(&link, &ConnectionManager::linkRestored, this, &StatusNotices::linkRestored);
    connect(&link, &ConnectionManager::orderRefused, this,
            [this] { mainWindow_.statusBar()->showMessage(refusedOrderText(), kNoticeMs); });
    SetAuditFailureNotice(
        [this](const QString& text) { mainWindow_.statusBar()->showMessage(text, kNoticeMs); });
}

StatusNotices::~StatusNotices() {
    SetAuditFailureNotice({});
}

QString StatusNotices::frozenText(const QDateTime& since) {
    return LanguageTable::installed()
        .caption(QStringLiteral("MDIFormPrincipal_lblValoresCongelados"),
                 QStringLiteral("Sin conexión con el Servidor Principal desde %1 — valores "
                                "congelados"))
        .arg(since.toString(QStringLiteral("HH:mm:ss")));
}

QString StatusNotices::refusedOrderText() {
    return LanguageTable::installed().caption(QStringLiteral("MDIFormPrincipal_lblOrdenNoEnviada"),
                                              QStringLiteral("Orden no enviada: sin conexión"));
}

QString StatusNotices::frozenNotice() const {
    return frozen_->isHidden() ? QString() : frozen_->text();
}

void StatusNotices::linkLost(const QDateTime& since) {
    const QString text = frozenText(since);
    frozen_->setText(text);
    frozen_->show();
    registry_.setStaleBanner(text);
}

void StatusNotices::linkRestored() {
    frozen_->hide();
    registry_.setStaleBanner(QString());
}

} // namespace qarn
