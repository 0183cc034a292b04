#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace qarn {

// The records of the object tables: what a display file says about each object,
// with coordinates already in board pixels and the code files already read.
// Field names follow the display file's vocabulary. Integer fields are 16-bit,
// colours and counts 32-bit, as the files define them; flags are 0 for false
// and anything else for true.

// One code of an object: the file names as the display stores them and the
// texts read from them. A version 1 object may also carry its code inline, in
// which case `file` is empty and `text` holds it. Numbered code exists in
// version 2 files only.
struct CodeText {
    QString file;
    QString text;
    QString numberedFile;
    QString numberedText;
};

// Left, top, width, height in board pixels (for lines: the two end points).
struct Box {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

struct FontSettings {
    QString fuente;
    qint16 fuenteTamano = 0;
    qint16 negrita = 0;
    qint16 cursiva = 0;
    qint16 subrayado = 0;
};

// Fields every kind has (timers use only the identity, Habilitado and code).
struct DisplayObject {
    qint16 id = 0;
    QString nombre;
    qint16 visible = 0;
    // 0 for everything read from a file; -1 once the object is withdrawn at run time.
    qint16 oculto = 0;
    qint16 habilitado = 0;
    qint16 tipEvento = 0;
    QString toolTipText;
    CodeText evento;
    CodeText autoEvento;
    Box box;
    // Reading stopped at a value that is not a number (lines and timers only):
    // the fields after it keep their defaults and no control is built for it.
    bool abandoned = false;
    // Where it was read: "section [3]" or "line 14".
    QString origin;
};

struct MouseCodes {
    CodeText mouseMove;
    CodeText mouseDown;
    CodeText mouseUp;
};

struct Linea : DisplayObject {
    qint32 colorBorde = 0;
    qint16 estiloBorde = 0;
    qint16 grozorBorde = 0;
    // Box of the transparent label over the line; the file does not give one.
    Box overlay;
};

struct Poligono : DisplayObject, MouseCodes {
    qint32 colorFondo = 0;
    qint32 colorBorde = 0;
    qint16 estiloFondo = 0;
    qint16 estiloBorde = 0;
    qint16 grozorBorde = 0;
    qint16 tipoPoligono = 0;
};

struct TextStyle {
    qint16 apariencia = 0;
    qint16 estiloBorde = 0;
    qint16 estiloFondo = 0;
    qint16 alineacion = 0;
    qint32 colorFondo = 0;
    qint32 colorTexto = 0;
    QString contenido;
    FontSettings font;
    QString tag;
};

struct Texto : DisplayObject, TextStyle, MouseCodes {};

struct TxtBox : DisplayObject, TextStyle {
    qint16 bloqueado = 0;
    qint16 largoCaracteres = 0;
    QString caracterDePassWord;
};

struct Imagen : DisplayObject, MouseCodes {
    qint16 estiloBorde = 0;
    qint16 apariencia = 0;
    QString pictureFile; // as stored in the display
    QString picturePath; // objects folder + file; empty when no picture is named
};

struct Boton : DisplayObject {
    QString caption;
    FontSettings font;
    qint16 apariencia = 0;
    qint32 colorFondo = 0;
};

struct Animacion : DisplayObject {
    QString rutaAnimacion;
    qint16 autoRun = 0;
    qint16 numAnimacion = 0;
    Box aux;
};

struct Timer : DisplayObject {
    qint32 cantIntervalo = 0;
    // Milliseconds; only values in (0, 60000] are taken from the file.
    double baseTiempoIntervalo = 0;
};

struct ComboItem {
    QString text;
    qint32 data = 0;
};

struct ComboBox : DisplayObject {
    static constexpr int kMaxItems = 1001; // item slots 0 ... 1000
    QString contenido;
    FontSettings font;
    std::vector<ComboItem> items;
};

struct DataGrid : DisplayObject {
    Box aux;
};

// One of the ten pens of a trend chart.
struct ChartPen {
    double color = 0;
    QString dbDsn;
    QString dbTable;
    QString dbColumnX;
    QString dbColumnY;
    QString formatLabel;
    QString stile;
    double valueOnTop = 0;
    double valueOnButton = 0;
    QString variable;
    QString variableUnit;
    QString alias;
    double variableType = 0;
};

// The properties handed to the chart component, named as the file keys.
struct ChartSettings {
    double graphicType = 0;
    bool verLeyenda = false;
    QString rutaLogoReporte;
    QString logoPath; // objects folder + "RutaLogoReporte"; empty when none is named
    double refreshTime = 0;
    QString startQueryX;
    QString title;
    QString titleAlig;
    bool titleFontBold = false;
    bool titleFontItalic = false;
    bool titleFontUnderline = false;
    double titleFontColor = 0;
    QString titleFontName;
    qint16 titleFontSize = 0;
    bool gridYRightLabels = false;
    bool gridYLeftLabels = false;
    bool gridXTopLabels = false;
    bool gridXBottomLabels = false;
    bool viewToolBar = false;
    QString gridXTimeSpan;
    QString gridXStartBeforeDays;
    QString gridXStartBeforeHours;
    QString gridXStartBeforeMinutes;
    QString gridXStartBeforeTime;
    QString buttonsEnabled;
    double controlBackground = 0;
    double graphicBackground = 0;
    QString configDsnGlobalDb;
    double gridXColorMajorLines = 0;
    double gridXColorMinorLines = 0;
    double gridYColorMajorLines = 0;
    double gridYColorMinorLines = 0;
    bool gridXFontBold = false;
    bool gridXFontItalic = false;
    bool gridXFontUnderline = false;
    bool gridYFontBold = false;
    bool gridYFontItalic = false;
    bool gridYFontUnderline = false;
    double gridXFontColor = 0;
    double gridYFontColor = 0;
    QString gridXFontName;
    QString gridYFontName;
    qint16 gridXFontSize = 0;
    qint16 gridYFontSize = 0;
    QString gridXFormatLabel;
    QString gridXIntervalLabel;
    QString gridYIntervalLabel;
    qint16 gridXNumberMajorLines = 0;
    qint16 gridXNumberMinorLines = 0;
    qint16 gridYNumberMajorLines = 0;
    qint16 gridYNumberMinorLines = 0;
    QString gridXSampleTime;
    QString gridXSampleType;
    std::array<ChartPen, 10> pens;
};

struct Grafica : DisplayObject, ChartSettings {
    Box aux;
};

} // namespace qarn
