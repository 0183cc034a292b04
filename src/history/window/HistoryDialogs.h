#pragma once

#include <QString>

class QWidget;

namespace qarn {

// What the history windows put before the operator beyond themselves: message
// boxes, the save-file dialog of the export, and the desktop's application
// that opens the saved workbook. Behind an interface so tests answer the
// boxes and open nothing.
class HistoryDialogs {
public:
    virtual ~HistoryDialogs() = default;
    // A box titled "Atencion" with the critical icon, modal for the application.
    virtual void critical(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // Where to save the workbook, starting from `proposed`; empty when cancelled.
    virtual QString saveFile(const QString& proposed) = 0;
    // Opens the file with the desktop's default application, when there is one.
    virtual void open(const QString& path) = 0;
};

class DesktopHistoryDialogs : public HistoryDialogs {
public:
    explicit DesktopHistoryDialogs(QWidget* parent) : parent_(parent) {}
    void critical(const QString& text) override;
    void information(const QString& text) override;
    QString saveFile(const QString& proposed) override;
    void open(const QString& path) override;

private:
    QWidget* parent_;
};

} // namespace qarn
