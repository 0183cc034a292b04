/*
 * Lists the programs of a start-up INI file from its section names in file order, skipping some
 * names and reading two keys from each remaining section.
 */
#include "core/ProgramEntries.h"

#include "core/IniFile.h"

namespace qarn {

QList<ProgramEntry> readProgramEntries(const QString& file, const QString& ownExecutableName) {
    const IniDocument ini = ReadIniDocument(file);
    QList<ProgramEntry> entries;
    for (const QString& name : ini.sectionNames()) {
        if (name.isEmpty() || name.compare(u"CONFIG", Qt::CaseInsensitive) == 0 ||
            name.compare(ownExecutableName, Qt::CaseInsensitive) == 0)
            continue;
        // sectionNames counts every header, so a repeated section name yields repeated entries,
        // and all their reads come from the first section of that name; a missing key gives an
        // empty text.
        entries.append({name, ini.readValue(name, QStringLiteral("TITULO"), QString()),
                        ini.readValue(name, QStringLiteral("EXE"), QString())});
    }
    return entries;
}

} // namespace qarn
