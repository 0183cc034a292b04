#pragma once

// A station's program folder for runs against the plant simulator: settings
// that link to it and log the simulator's "operador" in by themselves, and a
// one-display project whose automatic event copies the plant's "Nivel" into a
// label and back to the plant as "Copia", with a button writing 7 to "Comando".
#include "core/IniFile.h"
#include "core/Windows1252.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QString>

#include <functional>

namespace qarn {

namespace stationproject {

// Settings of `programDir` that link to the plant at `port` and log in as
// "operador" ("1234", in the old digit form a first run finds there). The
// alarm monitor is given no alarm server port, so it stays away from any
// alarm server on this machine's default port; a test of alarms sets one.
inline void writeAutoLogin(const QString& programDir, quint16 port, const QString& projectFile) {
    const QString settings = programDir + "/Sis_Config.ini";
    WriteIniValue(settings, "Cliente_Qarn_Monitor_De_Alarmas", "Config_Puerto_ServidorDeAlarmas",
                  "");
    WriteIniValue(settings, "PROYECTO_PREDETERMINADO", "RutaProyecto", projectFile);
    WriteIniValue(settings, "Display", "Puerto_del_Servidor", QString::number(port));
    WriteIniValue(settings, "Display", "Login_Automatico", "1");
    WriteIniValue(settings, "Display", "Ultimo_Login_Ok", "operador");
    WriteIniValue(settings, "Display", QString::fromUtf8("Ultimo_Login_Ok_Contraseña"),
                  "0491050205130524");
}

// A connection tick of a fifth of a second instead of three seconds, in the
// settings of `programDir`: a station that lost its plant attempts again
// within a second, so a reconnection test waits on the link, not on the clock.
inline void writeQuickConnectionTick(const QString& programDir) {
    WriteIniValue(programDir + "/Sis_Config.ini", "Display", "Base_Tiempo_Conexion_Segundos",
                  "0.2");
}

// The level-copying project, its settings included, in `programDir`.
inline void writeLevelCopy(const QString& programDir, quint16 port) {
    const QString plant = programDir + "/plant";
    writeAutoLogin(programDir, port, plant + "/p.qpx");
    testfiles::write(plant + "/p.qpx", "[Config]\r\nCant_Pantallas=1\r\nPantallaInicial=Main\r\n["
                                       "PantallasDisponibles]\r\n0=Main\r\n");
    QDir(plant).mkpath("Main");
    testfiles::write(plant + "/Main.dis",
                     Windows1252::encode(
                         "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\nNomCarpetaObj=Objetos\r\n"
                         "[Config_Obj]\r\nNum_Obj=1\r\n"
                         "[0]\r\nTipoObj=ObjetoTexto\r\nId=1\r\nNombre=LblNivel\r\n"
                         "X1=300\r\nY1=300\r\nX2=2300\r\nY2=700\r\nRutAutoCodEvento=copia.txt\r\n"
                         "[1]\r\nTipoObj=ObjetoBoton\r\nId=1\r\nNombre=BtnMarcha\r\n"
                         "X1=300\r\nY1=900\r\nX2=2300\r\nY2=1400\r\n"
                         "CodEvento=MODULO.escribir_var \"Comando\", 7\r\n"));
    testfiles::write(plant + "/Objetos/copia.txt",
                     Windows1252::encode("v = MODULO.leer_var(\"Nivel\")\r\n"
                                         "LblNivel.Caption = CStr(v)\r\n"
                                         "MODULO.escribir_var \"Copia\", v\r\n"));
}

// Lets the station's events run until `done` or `ms` have passed.
inline bool pumpUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace stationproject

} // namespace qarn
