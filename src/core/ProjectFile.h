#pragma once

#include <QString>
#include <QStringList>

namespace qarn {

// A project file (*.qpx): the displays of one plant application, the one shown
// first and the ones shown after it. Written by the design tool, only read here.
struct ProjectFile {
    QString path;
    // The project file's folder, with its trailing separator; a display named N
    // lives in folder + N (its objects folder) and folder + N + ".dis".
    QString folder;
    // "Config"/"Cant_Pantallas"; a value that is not a number counts as 0.
    int displayCount = 0;
    QString initialDisplay;
    // "PantallasDisponibles"/"0" .. "n-1", one entry per key, empty when missing.
    QStringList displays;
    // "Secuencia_NombrePantallasSecundarias"/"0", "1", ... up to the first empty one.
    QStringList sequence;
    // Why the file is not a project file at all, empty when it is one: every
    // project file has the section "Config" with the key "Cant_Pantallas", so
    // a file without them (a display file, a stray file) is named as such
    // rather than reported as a project that lists no displays.
    QString notAProject;

    static ProjectFile read(const QString& path);

    QString displayEntry(const QString& name) const { return folder + name; }
    QString displayFile(const QString& name) const {
        return folder + name + QStringLiteral(".dis");
    }
};

} // namespace qarn
