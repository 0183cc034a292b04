/*
 * Builds a ProjectFile from one read of the INI file: the folder from the path text, the count and
 * initial display from [Config], then the display list and the sequence from their numbered keys.
 */
#include "core/ProjectFile.h"

#include "core/IniFile.h"
#include "core/Paths.h"

namespace qarn {

ProjectFile ProjectFile::read(const QString& path) {
    ProjectFile project;
    project.path = path;
    project.folder = Paths::folderWithSeparator(path);

    // A missing or unreadable file gives an empty document, which is then reported as having no
    // [Config] section.
    const IniDocument ini = ReadIniDocument(path);
    const QString config = QStringLiteral("Config");
    const QString countKey = QStringLiteral("Cant_Pantallas");
    // value() tells a missing key from an empty one, which readValue with a default would hide.
    if (!ini.sectionNames().contains(config, Qt::CaseInsensitive))
        project.notAProject = QStringLiteral("it has no [%1] section").arg(config);
    else if (!ini.value(config, countKey))
        project.notAProject =
            QStringLiteral("its [%1] section has no \"%2\" key").arg(config, countKey);
    bool numeric = false;
    const int count = ini.readValue(QStringLiteral("Config"), QStringLiteral("Cant_Pantallas"),
                                    QStringLiteral("0"))
                          .trimmed()
                          .toInt(&numeric);
    // " 12 " trims to 12; "abc", "-3" or a missing key all give 0, so no display is read.
    project.displayCount = numeric && count > 0 ? count : 0;
    project.initialDisplay =
        ini.readValue(QStringLiteral("Config"), QStringLiteral("PantallaInicial"), QString());

    // A missing numbered key still appends an empty name, keeping display i at list position i.
    for (int i = 0; i < project.displayCount; ++i)
        project.displays.append(
            ini.readValue(QStringLiteral("PantallasDisponibles"), QString::number(i), QString()));
    // Has no upper bound: it stops at the first missing or empty key, so a gap at "2" hides "3"
    // and every later key.
    for (int j = 0;; ++j) {
        const QString name = ini.readValue(QStringLiteral("Secuencia_NombrePantallasSecundarias"),
                                           QString::number(j), QString());
        if (name.isEmpty()) break;
        project.sequence.append(name);
    }
    return project;
}

} // namespace qarn
