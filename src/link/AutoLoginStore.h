#pragma once

#include <QString>

#include <optional>

namespace qarn {

// The remembered credentials of the automatic login, in section "Display" of
// Sis_Config.ini: the user in "Ultimo_Login_Ok", the password in
// "Ultimo_Login_Ok_Contraseña". The password is kept encrypted
// (XSalsa20-Poly1305) under a random key in a key file that only the owner
// may read; a password still in the old digit form is read once and written
// back encrypted.
class AutoLoginStore {
public:
    struct Credentials {
        QString user;
        QString password;
        // The stored password could not be read back (a damaged value, or a
        // key file that was replaced): the caller tells the operator.
        bool damaged = false;
    };

    // The key file; by default "Qarn_AutoLogin.key" in the program folder.
    explicit AutoLoginStore(QString keyFile = {});

    Credentials read() const;
    void save(const QString& user, const QString& password) const;

    // The stored text of a password, and back. Empty passwords stay empty.
    QString seal(const QString& password) const;
    std::optional<QString> open(const QString& stored) const;

    QString keyFile() const { return keyFile_; }

    static constexpr auto kUserKey = "Ultimo_Login_Ok";
    static QString passwordKey();

private:
    // Creates the key on first use; empty when it can be neither read nor made.
    QByteArray key() const;

    QString keyFile_;
};

} // namespace qarn
