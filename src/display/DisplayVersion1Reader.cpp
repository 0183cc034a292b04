// Reading of the key-file layout (version 1).
#include "display/DisplayReader.h"

#include "display/FieldSource.h"
#include "display/MetaObjectReader.h"
#include "display/ObjectFields.h"
#include "display/ValueConversion.h"

namespace qarn {

namespace {

const QString kForm = QStringLiteral("Config_Formulario");
const QString kConfigObj = QStringLiteral("Config_Obj");
const QString kZOrder = QStringLiteral("HACIA_ATRAS_ADELANTE");

// Each numeric window field is set only when real or int16 reports success, so a bad or missing
// value leaves the window's own setting in place.
void readWindow(FieldSource& f, DisplayDocument& d) {
    DisplayWindowSettings& w = d.window;
    double number = 0;
    if (f.real(u"WidthFormulario", number, u"600")) w.width = number;
    if (f.real(u"HeightFormulario", number, u"800")) w.height = number;
    qint16 state = 0;
    if (f.int16(u"ESTADOFormulario", state)) w.state = state;
    w.titleText = f.text(u"TituloFormulario");
    w.titleMode = f.text(u"Titulo_S_N", u"SI");
    d.screenName = f.text(u"Nombre_Pizarra");
    // Stored in pixels; the window is placed in twips.
    if (f.real(u"Posicion_LEFT_Al_inicio_EN_EJECUCION", number, u"0")) w.left = number * 15;
    // For example, a stored 40 pixels becomes 600 twips.
    if (f.real(u"Posicion_TOP_Al_inicio_EN_EJECUCION", number, u"0")) w.top = number * 15;
}

// Places a version 1 object at its own "Id" in its kind's table.
void buildObject(const IniDocument& document, ReadState& state, DisplayDocument& d,
                 const QString& section, ObjectKind kind) {
    // The last flag tells the source whether this kind stops at its first bad number, which later
    // shows as the record's abandoned mark.
    FieldSource f(state, document, section, d.unitFactor, ObjectFields::stopsAtBadNumber(kind));
    f.setSubject(kind, QString());
    // Id is taken as text first so that the message can quote it as written.
    const QString idText = f.text(u"Id");
    const std::optional<qint16> id = ValueConversion::toInt16(idText);
    // Text that is not a 16-bit integer, 0 and negatives all leave the object out entirely; only 1
    // to 32767 places it.
    if (!id || *id < 1) {
        f.report(DisplayProblem::Kind::MissingId,
                 QStringLiteral(
                     "\"Id\" is \"%1\", not an index from 1 to 32767; the object is not built")
                     .arg(idText));
        return;
    }
    // visit hands this kind's table to a generic lambda, so one body builds every record type.
    d.objects.visit(kind, [&](auto& table) {
        // The record type comes from the table, so each kind starts from its own
        // default-initialised struct.
        typename std::decay_t<decltype(table)>::value_type record;
        record.id = *id;
        record.origin = f.where();
        ObjectFields::read(f, record);
        record.abandoned = f.abandoned();
        // The duplicate is reported against the earlier record's origin before place overwrites
        // it, so the later section wins.
        if (const auto* earlier = table.at(*id))
            f.report(DisplayProblem::Kind::DuplicateId,
                     QStringLiteral("\"Id\" %1 is also used by the %2 of %3; this one replaces it")
                         .arg(*id)
                         .arg(kindName(kind), earlier->origin));
        table.place(*id, std::move(record));
    });
}

void readObjects(const IniDocument& document, ReadState& state, DisplayDocument& d) {
    // Num_Obj is the highest section number, not a count: 5 visits sections [0] to [5], six in
    // all, and a bad value visits only [0].
    FieldSource config(state, document, kConfigObj, 1.0, false);
    qint16 upper = 0;
    config.int16(u"Num_Obj", upper);
    d.declaredObjects = upper;
    for (int i = 0; i <= upper; ++i) {
        const QString section = QString::number(i);
        const QString name = document.readValue(section, QStringLiteral("TipoObj"), QString());
        if (name.isEmpty()) continue; // a section that is not there builds nothing
        if (const std::optional<ObjectKind> kind = kindFromName(name))
            buildObject(document, state, d, section, *kind);
        else
            state.report(DisplayProblem::Kind::UnknownKind,
                         QStringLiteral("section [%1]").arg(section),
                         QStringLiteral("object of unknown kind \"%1\" is skipped").arg(name));
    }
}

void readZOrder(const IniDocument& document, ReadState& state, DisplayDocument& d) {
    FieldSource f(state, document, kZOrder, 1.0, false);
    qint16 count = 0;
    // When Cantidad is missing or not a number, count stays 0 and no entries are read.
    f.int16(u"Cantidad", count, u"0");
    for (int k = 1; k <= count; ++k) {
        ZOrderEntry entry;
        // The origin adds the entry number to the section, so each entry can be found in messages.
        entry.origin = QStringLiteral("%1, entry %2").arg(f.where()).arg(k);
        // Keys are numbered from 1: 1_Nombre, 1_Tipo, 2_Nombre, and so on.
        entry.nombre = f.text(FieldKey(QStringLiteral("%1_Nombre").arg(k)));
        qint16 tipo = 0;
        const QString tipoKey = QStringLiteral("%1_Tipo").arg(k);
        const QString tipoText = f.text(FieldKey(tipoKey));
        // Tipo is parsed here rather than through int16, so an entry with a bad Tipo still joins
        // the list with its default tipo and index while the raw text is reported.
        if (const std::optional<qint16> t = ValueConversion::toInt16(tipoText)) {
            tipo = *t;
            entry.tipo = tipo;
            // The name is resolved among the objects already placed, so readZOrder has to run
            // after readObjects.
            entry.index = d.devolver_ID(entry.nombre, tipo);
        } else {
            f.reportNotANumber(tipoKey, tipoText);
        }
        d.zOrder.push_back(std::move(entry));
    }
}

} // namespace

namespace DisplayReader {

DisplayReadResult readVersion1(const IniDocument& document, const QString& path) {
    ReadState state;
    state.layout = DisplayLayout::Version1;
    DisplayDocument d;
    d.layout = DisplayLayout::Version1;
    d.filePath = path;

    // Form settings are read at factor 1; only object boxes are scaled by unitFactor.
    FieldSource form(state, document, kForm, 1.0, false);
    // Only exactly "PIXEL" means pixels; anything else is twips.
    d.unitFactor = form.text(u"TamañoPizarra") == u"PIXEL" ? 1.0 : 15.0;
    readWindow(form, d);

    const DisplayLocation location = DisplayLocation::of(path);
    d.name = location.name;
    d.directory = location.directory;
    const QString nomCarpetaObj = form.text(u"NomCarpetaObj");

    // The display's own code files come from the folder found by the existence
    // test; everything after them from the folder the display names.
    d.codeFolderPath = location.folderPath(location.resolveObjectsFolder(nomCarpetaObj));
    // setFolder decides where the following codeFile calls look up relative file names, so it must
    // precede them.
    state.files.setFolder(d.codeFolderPath);
    form.codeFile(u"RutFuncionesPizarra", d.functions);
    form.codeFile(u"RutAutoOpenActionPizarra", d.autoOpen);
    form.codeFile(u"RutAutoCloseActionPizarra", d.autoClose);

    // Objects, with their code and pictures, resolve against the folder the display names, even
    // when the existence test chose another folder for the display's own code.
    d.objectsFolderName = nomCarpetaObj;
    d.objectsFolderPath = location.folderPath(nomCarpetaObj);
    state.files.setFolder(d.objectsFolderPath);

    // Objects rely on unitFactor and on the objects folder set above.
    readObjects(document, state, d);

    qint32 background = 0;
    // The background is set only when FONDO_PIZARRA parses as a 32-bit integer.
    if (form.int32(u"FONDO_PIZARRA", background)) d.window.backColor = background;

    readMetaObjects(document, state, d);
    readZOrder(document, state, d);

    // Problems that every FieldSource gathered in state are moved into the result, and failure
    // stays empty.
    return {std::move(d), QString(), std::move(state.problems)};
}

} // namespace DisplayReader

} // namespace qarn
