/*
 * Builds a temporary program folder holding a plant project for the shell tests, and keeps the
 * fake display factory's specs in step with the displays it writes. addDisplay creates a folder
 * and a two-line .dis file per display and registers a matching spec. writeProject writes the .qpx
 * listing the displays, the initial display and the secondary sequence. setDefaultProject records
 * a project path in Sis_Config.ini, where the registry's default-project start looks for it. The
 * constructor resets ProgramFolder, so the newest fixture's folder is the one the code under test
 * reads.
 */
#pragma once

#include "ShellFakes.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"

#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace qarn {

namespace fakes {

// A program folder and a plant project in a temporary folder: displays are
// written as folders and files, and told to the fake factory so the windows
// it makes see them.
class PlantFixture {
public:
    explicit PlantFixture(FakeDisplayFactory& factory) : factory_(factory) {
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName("QarnV3");
    }

    // The .dis holds "v" and then secondLine. Tests pass a second line other than ES_PIZARRA to
    // make a display incompatible. The spec's title switch is SI and its title is "Titulo " plus
    // the name.
    void addDisplay(const QString& name, const QString& screenName, double objects = 1,
                    const QByteArray& secondLine = "ES_PIZARRA") {
        QDir().mkpath(dir.path() + "/plant/" + name);
        testfiles::write(dir.path() + "/plant/" + name + ".dis", "v\r\n" + secondLine + "\r\n");
        factory_.specs[name + ".dis"] =
            DisplaySpec{screenName, objects, {}, "SI", "Titulo " + name};
    }

    QString writeProject(const QStringList& displays, const QString& initial,
                         const QStringList& sequence = {}, const QString& file = "plant/p.qpx") {
        // Displays are numbered from 0 in the order given, and Cant_Pantallas is their count. The
        // sequence section header is written even when the sequence is empty.
        QByteArray text = "[Config]\r\nCant_Pantallas=" + QByteArray::number(displays.size()) +
                          "\r\nPantallaInicial=" + initial.toLatin1() +
                          "\r\n[PantallasDisponibles]\r\n";
        for (int i = 0; i < displays.size(); ++i)
            text += QByteArray::number(i) + "=" + displays[i].toLatin1() + "\r\n";
        text += "[Secuencia_NombrePantallasSecundarias]\r\n";
        for (int j = 0; j < sequence.size(); ++j)
            text += QByteArray::number(j) + "=" + sequence[j].toLatin1() + "\r\n";
        testfiles::write(dir.path() + "/" + file, text);
        return dir.path() + "/" + file;
    }

    // Three displays: Principal (initial), Bombas, Tanques.
    QString standardPlant(const QStringList& sequence = {}) {
        addDisplay("Principal", "PRINCIPAL", 10);
        addDisplay("Bombas", "BOMBAS", 20);
        addDisplay("Tanques", "TANQUES", 30);
        return writeProject({"Bombas", "Principal", "Tanques"}, "Principal", sequence);
    }

    // Writes RutaProyecto under PROYECTO_PREDETERMINADO in Sis_Config.ini at the program folder's
    // root.
    void setDefaultProject(const QString& path) {
        WriteIniValue(dir.path() + "/Sis_Config.ini", "PROYECTO_PREDETERMINADO", "RutaProyecto",
                      path);
    }

    // Reads this month's own log, Log_QarnV3_yyyy_MM.txt under logs_sistema, so tests can check
    // what the code under test logged.
    QString ownLog() const {
        return QString::fromLatin1(testfiles::read(dir.path() + "/logs_sistema/Log_QarnV3" +
                                                   QDate::currentDate().toString("_yyyy_MM") +
                                                   ".txt"));
    }

    // dir is public so tests can write extra files, such as Lenguaje.ini, beside the project.
    QTemporaryDir dir;

private:
    FakeDisplayFactory& factory_;
};

} // namespace fakes

} // namespace qarn
