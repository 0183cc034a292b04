#pragma once

#include "display/DisplayObjects.h"
#include "display/ObjectKind.h"
#include "display/ObjectTable.h"

#include <QString>

#include <optional>
#include <vector>

namespace qarn {

// Everything a display file holds, as the display window needs it to build its
// board: display-level settings, one table per object kind, the z-order list and
// the meta objects. Pure data; reading it is DisplayReader's job.

enum class DisplayLayout { Version1 = 1, Version2 = 2 };

// Settings the window takes from the file. An absent value leaves the window's
// own setting as it is (a missing header line, a value that is not a number).
struct DisplayWindowSettings {
    std::optional<double> width;       // twips
    std::optional<double> height;      // twips
    std::optional<double> boardWidth;  // twips; version 2 only
    std::optional<double> boardHeight; // twips; version 2 only
    std::optional<qint16> state;       // 0 normal, 1 minimised, 2 maximised
    // Where the window opens, in twips, as given to the window.
    std::optional<double> left;
    std::optional<double> top;
    std::optional<qint32> backColor; // 0x00BBGGRR
    QString titleText;
    QString titleMode = QStringLiteral("SI"); // "SI", "NO" or other
};

// One entry of the file's z-order list, applied in list order (the last ends on
// top). `index` is the object it names in the table of its kind, or -1 when it
// names none (or its kind code is not accepted in the list).
struct ZOrderEntry {
    QString nombre;
    std::optional<qint16> tipo; // empty when the file's value is not a number
    int index = -1;
    QString origin;
};

struct MetaMember {
    ObjectKind kind;
    int index = 0; // in the meta table of its kind
    int code() const { return metaMemberCode(kind); }
};

// A group of objects that move with their delimiter (version 1 files only).
struct MetaGroup {
    static constexpr int kMaxMembers = 1001; // member slots 0 ... 1000
    qint16 id = -1;
    QString nombre;
    Box delimitador; // left, top, width, height as stored (not scaled)
    Box aux;
    QString nombreCarpeta;
    qint16 flag = 0;
    CodeText autoEvento;
    CodeText funcion;
    std::vector<MetaMember> members;
    QString origin;
};

struct ObjectTables {
    ObjectTable<Linea> lineas;
    ObjectTable<Poligono> poligonos;
    ObjectTable<Texto> textos;
    ObjectTable<TxtBox> txtBoxes;
    ObjectTable<Imagen> imagenes;
    ObjectTable<Boton> botones;
    ObjectTable<Animacion> animaciones;
    ObjectTable<Timer> timers;
    ObjectTable<ComboBox> comboBoxes;
    ObjectTable<DataGrid> dataGrids;
    ObjectTable<Grafica> graficas;

    // Calls f(table) with the table of `kind`.
    template <class F> void visit(ObjectKind kind, F&& f) const { visitTable(*this, kind, f); }
    template <class F> void visit(ObjectKind kind, F&& f) { visitTable(*this, kind, f); }

    // The common fields of object `index` of a kind, or nullptr.
    const DisplayObject* object(ObjectKind kind, int index) const;
    // First index in index order of the object named `nombre`, or -1.
    int indexOf(ObjectKind kind, const QString& nombre) const;

private:
    template <class Self, class F> static void visitTable(Self& self, ObjectKind kind, F& f) {
        switch (kind) {
        case ObjectKind::Linea:
            return f(self.lineas);
        case ObjectKind::Poligono:
            return f(self.poligonos);
        case ObjectKind::Texto:
            return f(self.textos);
        case ObjectKind::TxtBox:
            return f(self.txtBoxes);
        case ObjectKind::Imagen:
            return f(self.imagenes);
        case ObjectKind::Boton:
            return f(self.botones);
        case ObjectKind::Animacion:
            return f(self.animaciones);
        case ObjectKind::Timer:
            return f(self.timers);
        case ObjectKind::ComboBox:
            return f(self.comboBoxes);
        case ObjectKind::DataGrid:
            return f(self.dataGrids);
        case ObjectKind::Grafica:
            return f(self.graficas);
        }
    }
};

struct DisplayDocument {
    DisplayLayout layout = DisplayLayout::Version2;
    QString filePath;
    QString name;      // file name less its extension
    QString directory; // with its trailing separator
    // Where the display-level code files were read from (version 1 resolves the
    // objects folder twice: this is the first resolution).
    QString codeFolderPath;
    QString objectsFolderName;
    QString objectsFolderPath; // without a trailing separator
    double unitFactor = 15;    // file units per board pixel
    QString screenName;        // "Nombre_Pizarra"
    DisplayWindowSettings window;
    CodeText functions;
    CodeText autoOpen;
    CodeText autoClose;
    // The object count the file announces ("Num_Obj" in version 1, the upper
    // section number; "CANT_OBJETOS" in version 2).
    double declaredObjects = 0;

    ObjectTables objects;
    std::vector<ZOrderEntry> zOrder;

    std::vector<MetaGroup> metaGroups; // group g + 1 of the file is metaGroups[g]
    ObjectTables metaObjects;          // the seven meta item kinds, indexed from 1

    // The index of the object named `nombre` in the table of z-order kind code
    // `tipo`, or -1 when none is or the code is not one the z-order list accepts.
    int devolver_ID(const QString& nombre, int tipo) const;
};

} // namespace qarn
