#pragma once

#include <QString>

class QWidget;

namespace qarn {

// The message boxes and the file dialog the shell puts before the operator.
// Behind an interface so the sequences that ask can be driven in tests.
class OperatorDialogs {
public:
    virtual ~OperatorDialogs() = default;
    // Yes/no with a warning icon; true only for yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    virtual void critical(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    virtual void information(const QString& title, const QString& text) = 0;
    // A file-open dialog; empty when cancelled.
    virtual QString chooseFile(const QString& title, const QString& filter) = 0;
    // A file-save dialog proposing a file name; empty when cancelled (also
    // where nobody can answer).
    virtual QString chooseSaveFile(const QString& title, const QString& filter,
                                   const QString& proposedName) {
        (void)title, (void)filter, (void)proposedName;
        return {};
    }
};

// The real boxes, modal over `parent`.
class MessageBoxDialogs : public OperatorDialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    bool confirm(const QString& title, const QString& text) override;
    void critical(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void information(const QString& title, const QString& text) override;
    QString chooseFile(const QString& title, const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& filter,
                           const QString& proposedName) override;

private:
    QWidget* parent_;
};

} // namespace qarn
