/*
 * Sets window captions from the language table. The constructor fixes the file and, from the
 * file's language code, the section. `caption` looks up one key, while `apply` walks a window's
 * object tree breadth-first and sets the title and each named, captioned element from one parsed
 * copy of the file. Element kinds are told apart by class name through QObject::inherits.
 */
#include "core/Idiomas.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"

#include <QObject>
#include <QVariant>

namespace qarn {

namespace {

// Which property holds an element's caption. Looked up by class name, so this
// needs no widget library: text boxes and lists have no caption and are skipped.
const char* captionProperty(const QObject* obj) {
    if (obj->inherits("QMenu") || obj->inherits("QGroupBox")) return "title";
    if (obj->inherits("QLabel") || obj->inherits("QAbstractButton") || obj->inherits("QAction"))
        return "text";
    return nullptr;
}

bool isWindowOfItsOwn(const QObject* obj) {
    return obj->inherits("QDialog") || obj->inherits("QMainWindow") || obj->inherits("QMdiArea");
}

} // namespace

LanguageTable::LanguageTable(const QString& languageFile, const QString& executableName)
    : file_(languageFile) {
    // For example, executable "Visor" with code "ENG" reads section "Visor_ENG".
    const QString code = ReadIniValue(file_, QStringLiteral("CONFIG_USING_FLAG"),
                                      QStringLiteral("LENGUAJE"), QStringLiteral("ESP"));
    section_ = executableName + u'_' + code;
}

LanguageTable LanguageTable::installed() {
    return LanguageTable(ProgramFolder::file(QStringLiteral("Lenguaje.ini")),
                         ProgramFolder::executableName());
}

QString LanguageTable::caption(const QString& key, const QString& current) const {
    return ReadIniValue(file_, section_, key, current);
}

void LanguageTable::apply(QObject* window) const {
    if (!window) return;
    // The file is parsed once for the whole walk instead of once per element, as `caption` would.
    const IniDocument table = ReadIniDocument(file_);
    const auto lookup = [&](const QString& key, const QString& current) {
        return table.readValue(section_, key, current);
    };
    const QString windowName = window->objectName();
    if (!windowName.isEmpty()) {
        const QString title = window->property("windowTitle").toString();
        window->setProperty("windowTitle", lookup(windowName, title));
    }

    QList<QObject*> pending = window->children();
    while (!pending.isEmpty()) {
        QObject* obj = pending.takeFirst();
        // A nested window is skipped with its whole subtree, as its children are never queued.
        if (isWindowOfItsOwn(obj)) continue;
        pending.append(obj->children());
        const char* property = captionProperty(obj);
        // Unnamed or captionless objects still have their children queued above; only their own
        // caption is left alone.
        if (!property || obj->objectName().isEmpty()) continue;
        // With an unnamed window, keys begin with "_", as in "_lblTitulo".
        const QString key = windowName + u'_' + obj->objectName();
        obj->setProperty(property, lookup(key, obj->property(property).toString()));
    }
}

void AplicarIdioma(QObject* window) {
    LanguageTable::installed().apply(window);
}

} // namespace qarn
