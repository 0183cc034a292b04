#pragma once

// A small version 2 display written into a temporary folder, opened into a
// display window.
#include "display/DisplayFixtures.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace boardfixture {

using fixtures::tagged;

inline QString line(const QString& name, const QString& color, const QString& width,
                    const QString& x1, const QString& y1, const QString& x2, const QString& y2) {
    return tagged("ObjetoLinea", {{"Nombre", name},
                                  {"ColorBorde", color},
                                  {"GrosorLinea", width},
                                  {"EstiloBorde", "1"},
                                  {"VisibleUser", "1"},
                                  {"Habilitado", "1"},
                                  {"TipEvento", "0"},
                                  {"Px1", x1},
                                  {"Py1", y1},
                                  {"Px2", x2},
                                  {"Py2", y2}});
}

// Coordinates in twips: pixel × 15.
inline QString shape(const QString& name, const QString& fill, int x, int y, int w, int h,
                     const QString& tipo = "0") {
    return tagged("ObjetoPoligono", {{"Nombre", name},
                                     {"ColorBorde", "0"},
                                     {"EstiloBorde", "1"},
                                     {"GrosorLinea", "1"},
                                     {"ColorFondo", fill},
                                     {"EstiloFondo", "1"},
                                     {"TipoShape", tipo},
                                     {"VisibleUser", "1"},
                                     {"Px1", QString::number(x * 15)},
                                     {"Py1", QString::number(y * 15)},
                                     {"Px2", QString::number(w * 15)},
                                     {"Py2", QString::number(h * 15)}});
}

inline QString text(const QString& name, const QString& caption, int x, int y, int w, int h,
                    int size = 10) {
    return tagged("ObjetoTexto", {{"Nombre", name},
                                  {"Apariencia", "0"},
                                  {"EstiloBorde", "0"},
                                  {"ColorFondo", "16777215"},
                                  {"ColorTexto", "255"},
                                  {"EstiloFondo", "1"},
                                  {"Texto", caption},
                                  {"VisibleUser", "1"},
                                  {"FontNombre", "Sans"},
                                  {"FontTamaño", QString::number(size)},
                                  {"Alineacion", "2"},
                                  {"Px1", QString::number(x * 15)},
                                  {"Py1", QString::number(y * 15)},
                                  {"Px2", QString::number(w * 15)},
                                  {"Py2", QString::number(h * 15)}});
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the display and opens it; the window is hidden, as the registry keeps it.
    FrmPizarra& open(const fixtures::Version2& file) {
        path = dir.path() + "/Prueba.dis";
        testfiles::write(path, file.bytes());
        const QString failure = window.Abrir_Formulario(path);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return window;
    }
    DisplayBoard& board() { return *window.board(); }

    QTemporaryDir dir;
    QString path;
    FrmPizarra window;
};

} // namespace boardfixture

} // namespace qarn
