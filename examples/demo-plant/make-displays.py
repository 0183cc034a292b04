#!/usr/bin/env python3
"""Writes the demo plant's display files and pictures.

The displays of a plant come from a design tool; this sample has none, so
this script stands in for it and writes what such a tool writes: Windows-1252
text with CR LF line ends, one display in each layout, and the pictures in the
displays' objects folders. The code files (*.txt) beside the pictures are kept
by hand; the displays only name them.

Run it from anywhere after changing the layout below; the result is
committed, so the demo needs no Python at run time.
"""

import os
import struct
import zlib
from math import cos, pi, sin

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "\u00c4\u00a7\u00e6\u00e3"  # the field separator of the line layout
TWIPS = 15


def bgr(r, g, b):
    """A colour as the display files store it: 0x00BBGGRR, in decimal."""
    return str((b << 16) | (g << 8) | r)


WHITE = bgr(255, 255, 255)
BLACK = bgr(0, 0, 0)
DARK = bgr(64, 64, 64)
GREY = bgr(192, 192, 192)
PANEL = bgr(236, 236, 236)
WATER = bgr(64, 128, 192)
PIPE = bgr(128, 128, 128)
RED = bgr(200, 40, 40)
NAVY = bgr(0, 40, 100)


def write_text(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


# --- Version 2 (line file): the tank farm overview -------------------------

def tagged(head, pairs):
    return head + "".join(SEP + k + ":" + str(v) for k, v in pairs) + SEP


def tw(v):
    return str(int(round(v * TWIPS)))


def box2(x, y, w, h):
    return [("Px1", tw(x)), ("Py1", tw(y)), ("Px2", tw(w)), ("Py2", tw(h))]


def common2(tooltip="", codigo="", auto="", visible=1, enabled=1, tooltip_key="TextoToolTipText"):
    pairs = [("VisibleUser", visible), ("Habilitado", enabled), (tooltip_key, tooltip), ("TipEvento", 0),
             ("Codigo", codigo), ("CodigoNumerado", "")]
    return pairs, [("AutoEvent", auto), ("AutoEventNumerado", "")]


def font2(size=9, bold=0, name="Arial"):
    return [("FontCursiba", 0), ("FontNegrita", bold), ("FontNombre", name), ("FontSubrayado", 0),
            ("FontTamaño", size)]


def line2(name, x1, y1, x2, y2, color=PIPE, width=4, auto=""):
    c, a = common2(auto=auto)
    return tagged("ObjetoLinea", [("Nombre", name), ("ColorBorde", color), ("GrosorLinea", width),
                                  ("EstiloBorde", 1)] + c + a +
                  [("Px1", tw(x1)), ("Py1", tw(y1)), ("Px2", tw(x2)), ("Py2", tw(y2))])


def poly2(name, x, y, w, h, fill, border=DARK, shape=0, width=2, tooltip="", codigo="", auto=""):
    c, a = common2(tooltip, codigo, auto)
    return tagged("ObjetoPoligono", [("Nombre", name), ("ColorBorde", border), ("EstiloBorde", 1),
                                     ("GrosorLinea", width), ("ColorFondo", fill), ("EstiloFondo", 1),
                                     ("TipoShape", shape)] + c +
                  [("OnMouseMove", ""), ("OnMousedown", ""), ("OnMouseup", "")] + a + box2(x, y, w, h))


def text2(name, x, y, w, h, text, size=9, bold=0, align=0, color=BLACK, back=PANEL, opaque=0, border=0,
          codigo="", auto="", tooltip=""):
    c, a = common2(tooltip, codigo, auto)
    return tagged("ObjetoTexto", [("Nombre", name), ("Apariencia", 0), ("EstiloBorde", border),
                                  ("ColorFondo", back), ("ColorTexto", color), ("EstiloFondo", opaque),
                                  ("Texto", text)] + c +
                  [("OnMouseMove", ""), ("OnMouseDOWN", ""), ("OnMouseup", "")] + a + font2(size, bold) +
                  [("Alineacion", align), ("ValorTag", "")] + box2(x, y, w, h))


def txtbox2(name, x, y, w, h, text, codigo="", tooltip=""):
    c, a = common2(tooltip, codigo)
    return tagged("ObjetoTxtBox", [("Nombre", name), ("Apariencia", 1), ("EstiloBorde", 1), ("ColorFondo", WHITE),
                                   ("EstiloFondo", 1), ("Texto", text), ("ColorTexto", BLACK)] + c + a +
                  [("Bloqueado", 0), ("LargoCaracteres", 5), ("CaracterDePassWord", "")] + font2(10) +
                  [("Alineacion", 1), ("ValorTag", "")] + box2(x, y, w, h))


def image2(name, x, y, w, h, picture, tooltip="", auto=""):
    c, a = common2(tooltip, auto=auto)
    pairs = [("Nombre", name)] + box2(x, y, w, h) + [("EstiloBorde", 0)] + c[:3] + [("TipEvento", 0),
                                                                                  ("RutImg", picture)]
    pairs += c[4:] + a + [("OnMouseMove", ""), ("OnMousedown", ""), ("OnMouseup", "")]
    return tagged("ObjetoImagen", pairs)


def button2(name, x, y, w, h, caption, codigo, tooltip="", auto=""):
    c, a = common2(tooltip, codigo, auto)
    return tagged("ObjetoBoton", [("Nombre", name)] + box2(x, y, w, h) + c + a + font2(9, 1) +
                  [("Texto", caption)])


def animation2(name, x, y, w, h, file, tooltip=""):
    c, a = common2(tooltip, tooltip_key="ToolTipText")
    return tagged("ObjetoAnimacion", [("Nombre", name), ("RutaAnimacion", file), ("AutoRun", 1),
                                      ("NumAnimacion", 0)] + c + a + box2(x, y, w, h) +
                  [("Pos_AuxPx1", 0), ("Pos_AuxPy1", 0), ("Pos_AuxPx2", 0), ("Pos_AuxPy2", 0)])


def timer2(name, base_ms, count, codigo):
    return tagged("ObjetoTimer", [("Nombre", name), ("Habilitado", 1), ("CantIntervalos", count),
                                  ("BaseTiempoIntervalo", base_ms), ("Codigo", codigo), ("CodigoNumerado", "")])


def combo2(name, x, y, w, h, items, codigo, tooltip=""):
    c, a = common2(tooltip, codigo)
    pairs = [("Nombre", name), ("Texto", "")] + c[:4] + font2(9) + c[4:] + a + box2(x, y, w, h)
    # The item list follows "CantItem" (the number of items): text, data, text, data ...
    line = tagged("ObjetoComboBox", pairs + [("CantItem", len(items))])
    return line + "".join(str(text) + SEP + str(data) + SEP for text, data in items)


def datagrid2(name, x, y, w, h, tooltip=""):
    c, a = common2(tooltip)
    return tagged("ObjetoDataGrid", [("Nombre", name)] + c + a + box2(x, y, w, h) +
                  [("Pos_AuxPx1", 0), ("Pos_AuxPy1", 0), ("Pos_AuxPx2", 0), ("Pos_AuxPy2", 0)])


def chart2(name, x, y, w, h, settings, pens):
    """A trend chart: its settings, then each pen's as (key suffix, value)."""
    c, a = common2()
    pairs = [("Nombre", name)] + c + a + box2(x, y, w, h) + list(settings)
    for n, pen in enumerate(pens, start=1):
        pairs += [(f"PEN{n}{key}", value) for key, value in pen]
    return tagged("ObjetoGrafica", pairs)


def zorder2(name, kind_code):
    return tagged("HACIA_ATRAS_ADELANTE", [("Nombre", name), ("Tipo", kind_code)])


def tanques():
    """The overview: three tanks, the valves and the pump between them."""
    width, height = 820, 540
    tank_x = [90, 340, 590]
    tank_y, tank_w, tank_h = 150, 140, 220
    objects = [
        text2("Titulo", 20, 12, 480, 30, "Parque de tanques", size=14, bold=1, color=NAVY),
        text2("LblUsuario", 520, 16, 280, 22, "Usuario: -", align=1,
              codigo="click_usuario.txt", tooltip="Zonas del usuario"),
        text2("LblModoTitulo", 20, 64, 60, 22, "Modo:", bold=1),
        combo2("CmbModo", 80, 60, 130, 24, [("Manual", 0), ("Automático", 1)], "click_modo.txt",
               tooltip="Manual: el operador abre y cierra; automático: el display regula los niveles"),
        text2("LblModo", 220, 64, 180, 22, "", auto="auto_modo.txt"),
        text2("TempValor", 420, 60, 180, 26, "Temperatura: --", size=10, bold=1, align=2, opaque=1, border=1,
              back=GREY, auto="auto_temperatura.txt"),
        button2("BtnBombeo", 640, 58, 160, 30, "Ver bombeo >>", "click_ir_bombeo.txt",
                tooltip="Abre el display de bombeo"),
        button2("BtnHistorial", 640, 94, 160, 30, "Historial >>", "click_ir_historial.txt",
                tooltip="Abre el historial de alarmas del día"),
        button2("BtnTendencias", 460, 94, 170, 30, "Tendencias >>", "click_ir_tendencias.txt",
                tooltip="Abre las tendencias de niveles y temperatura"),
        # The inlet pipe with valve V-1 into tank 1.
        line2("TuberiaEntrada", 20, 124, 160, 124),
        line2("TuberiaEntrada2", 160, 124, 160, tank_y),
        poly2("Valvula1", 64, 112, 24, 24, GREY, shape=3, tooltip="Válvula V-1: clic abre o cierra",
              codigo="click_valvula1.txt", auto="auto_valvulas.txt"),
        text2("Valvula1Nombre", 50, 92, 60, 18, "V-1", align=2, bold=1),
        # Tank 1 to tank 2 through the pump B-1.
        line2("TuberiaBomba", tank_x[0] + tank_w, 340, tank_x[1], 340),
        # Tank 2 to tank 3 through valve V-2.
        line2("TuberiaSalida", tank_x[1] + tank_w, 340, tank_x[2], 340),
        poly2("Valvula2", 523, 328, 24, 24, GREY, shape=3, tooltip="Válvula V-2: clic abre o cierra",
              codigo="click_valvula2.txt"),
        text2("Valvula2Nombre", 505, 306, 60, 18, "V-2", align=2, bold=1),
        # Tank 3 feeds the process.
        line2("TuberiaProceso", tank_x[2] + tank_w, 350, 800, 350),
        line2("TuberiaProceso2", 800, 350, 800, 400),
        text2("LblProceso", 730, 404, 90, 18, "al proceso", align=1),
    ]
    for i, x in enumerate(tank_x, start=1):
        objects += [
            poly2(f"Tanque{i}Cuerpo", x, tank_y, tank_w, tank_h, WHITE, tooltip=f"Tanque T-{i}"),
            poly2(f"Tanque{i}Nivel", x + 4, tank_y + 110, tank_w - 8, tank_h - 114, WATER, border=WATER, width=1,
                  auto=f"auto_tanque{i}.txt"),
            text2(f"Tanque{i}Nombre", x, tank_y + 8, tank_w, 20, f"Tanque T-{i}", size=10, bold=1, align=2),
            text2(f"Tanque{i}Valor", x + 20, tank_y + tank_h + 8, tank_w - 40, 22, "--", size=10, bold=1,
                  align=2, opaque=1, border=1, back=GREY),
        ]
    objects += [
        image2("Bomba1", 266, 316, 48, 48, "bomba.png", tooltip="Bomba B-1", auto="auto_bomba.txt"),
        animation2("Bomba1Giro", 274, 324, 32, 32, "bomba.gif", tooltip="Bomba B-1 en marcha"),
        text2("Bomba1Nombre", 250, 296, 80, 18, "B-1", align=2, bold=1),
        button2("BtnValvula1", 40, 440, 140, 30, "Abrir/cerrar V-1", "click_valvula1.txt"),
        button2("BtnBomba1", 220, 440, 140, 30, "Arrancar B-1", "click_bomba.txt"),
        button2("BtnValvula2", 465, 440, 140, 30, "Abrir/cerrar V-2", "click_valvula2.txt"),
        text2("LblConsigna", 20, 494, 170, 22, "Consigna de T-2 (%):", bold=1),
        txtbox2("TxtConsigna", 190, 490, 60, 26, "", codigo="cambio_consigna.txt",
                tooltip="Nivel al que el modo automático lleva el tanque T-2"),
        text2("ConsignaValor", 260, 494, 140, 22, "", auto="auto_consigna.txt"),
        text2("LblMensaje", 410, 494, 290, 22, "", color=RED),
        text2("LblHora", 710, 494, 90, 22, "", align=1),
        timer2("TimerReloj", 1000, 1, "timer_reloj.txt"),
        timer2("TimerControl", 1000, 2, "timer_control.txt"),
    ]
    header = [
        "VERSION 2 - Qarn demo plant",
        "ES_PIZARRA",
        tagged("", [("MeWidth", tw(width + 30)), ("MeHeight", tw(height + 70)), ("BoxPizarraWidth", tw(width)),
                    ("BoxPizarraHeight", tw(height)), ("MeTop", 0), ("MeLeft", 0)]),
        tagged("", [("MeLblTitulo", "Parque de tanques"), ("MeLblTitulo_S_N", "SI"), ("MeWindowState", 0)]),
        tagged("", [("Nombre_Pizarra", "PARQUE_TANQUES"), ("Posicion_LEFT_Al_inicio_EN_EJECUCION", 0),
                    ("Posicion_TOP_Al_inicio_EN_EJECUCION", 0), ("BoxPizarraBackColor", PANEL),
                    ("NomCarpetaObj", "Tanques")]),
        tagged("", [("Funciones_Pizarra", "funciones.txt"), ("FuncionesNumerado_Pizarra", "")]),
        tagged("", [("AutoOpenAction_Pizarra", "abrir.txt"), ("AutoOpenActionNumerado_Pizarra", "")]),
        tagged("", [("AutoCloseAction_Pizarra", ""), ("AutoCloseActionNumerado_Pizarra", "")]),
        "",
        "",
        tagged("", [("CANT_OBJETOS", len(objects))]),
    ]
    # The valves over their pipes, and the controls, end on top.
    tail = [zorder2("Valvula1", -2), zorder2("Valvula2", -2), zorder2("BtnBombeo", -4), zorder2("TxtConsigna", -7),
            zorder2("CmbModo", -12)]
    write_text(os.path.join(HERE, "Tanques.dis"), header + objects + tail)


def historial():
    """The day's alarm history, read by the display's scripts from the
    history database: today's count (Func.RS), the day's rows in a data grid
    (Func.Consultar) and their export to a text file (Func.ExportDT)."""
    width, height = 820, 460
    objects = [
        text2("Titulo", 20, 12, 480, 30, "Historial de alarmas", size=14, bold=1, color=NAVY),
        text2("LblAlarmasHoy", 20, 56, 360, 26, "Alarmas de hoy: --", size=11, bold=1, opaque=1, border=1,
              back=GREY),
        button2("BtnActualizar", 400, 54, 130, 30, "Actualizar", "click_actualizar.txt",
                tooltip="Vuelve a leer el historial del día"),
        button2("BtnExportar", 540, 54, 130, 30, "Exportar el día", "click_exportar.txt",
                tooltip="Escribe el historial del día en un archivo de texto separado por ';'"),
        button2("BtnVolver", 680, 54, 120, 30, "<< Tanques", "click_volver.txt"),
        datagrid2("GridHistorial", 20, 96, 780, 310, tooltip="Alarmas registradas hoy"),
        text2("LblMensaje", 20, 420, 780, 22, "", color=RED),
        timer2("TimerHistorial", 1000, 10, "timer_historial.txt"),
    ]
    header = [
        "VERSION 2 - Qarn demo plant",
        "ES_PIZARRA",
        tagged("", [("MeWidth", tw(width + 30)), ("MeHeight", tw(height + 70)), ("BoxPizarraWidth", tw(width)),
                    ("BoxPizarraHeight", tw(height)), ("MeTop", 0), ("MeLeft", 0)]),
        tagged("", [("MeLblTitulo", "Historial"), ("MeLblTitulo_S_N", "SI"), ("MeWindowState", 0)]),
        tagged("", [("Nombre_Pizarra", "HISTORIAL"), ("Posicion_LEFT_Al_inicio_EN_EJECUCION", 60),
                    ("Posicion_TOP_Al_inicio_EN_EJECUCION", 60), ("BoxPizarraBackColor", PANEL),
                    ("NomCarpetaObj", "Historial")]),
        tagged("", [("Funciones_Pizarra", "funciones.txt"), ("FuncionesNumerado_Pizarra", "")]),
        tagged("", [("AutoOpenAction_Pizarra", "abrir.txt"), ("AutoOpenActionNumerado_Pizarra", "")]),
        tagged("", [("AutoCloseAction_Pizarra", ""), ("AutoCloseActionNumerado_Pizarra", "")]),
        "",
        "",
        tagged("", [("CANT_OBJETOS", len(objects))]),
    ]
    write_text(os.path.join(HERE, "Historial.dis"), header + objects)


def tendencias():
    """The tanks' levels and the temperature as trends: the last hours from the
    plant's history keeper (table Tendencias of the history database), then
    live values from the variable table."""
    width, height = 820, 540
    history = [("DB_Table", "Tendencias"), ("DB_Column_X", "Fecha")]
    def pen(variable, alias, unit, color, low, high, style=""):
        return history + [("DB_Column_Y", variable), ("Variable", variable), ("Alias", alias),
                          ("VariableUnit", unit), ("Color", color), ("ValueOnButton", low),
                          ("ValueOnTop", high), ("FormatLabel", "0.0"), ("Stile", style)]
    chart = chart2("GraficaTanques", 20, 56, 780, 440, [
        ("GraphicType", 0), ("VerLeyenda", 1), ("RefreshTime", 1000), ("StartQuery_X", ""),
        ("Title", "Niveles y temperatura"), ("TitleAlig", "Center"), ("TitleFontBold", 1),
        ("TitleFontColor", NAVY), ("TitleFontName", "Arial"), ("TitleFontSize", 11),
        ("GridYRightLabels", 1), ("GridYLeftLabels", 1), ("GridXTopLabels", 0), ("GridXBottomLabels", 1),
        ("ViewToolBar", 1), ("GridXTimeSpan", "1h"), ("GridXStartBeforeDays", ""),
        ("GridXStartBeforeHours", "8"), ("GridXStartBeforeMinutes", ""), ("GridXStartBeforeTime", ""),
        ("ButtonsEnabled", "All"), ("ControlBackground", PANEL), ("GraphicBackground", WHITE),
        ("ConfigDSN_GlobalDB", "QarnDemoHistory"),
        ("GridXColorMajorLines", GREY), ("GridXColorMinorLines", bgr(230, 230, 230)),
        ("GridYColorMajorLines", GREY), ("GridYColorMinorLines", bgr(230, 230, 230)),
        ("GridXFontColor", BLACK), ("GridYFontColor", BLACK), ("GridXFontName", "Arial"),
        ("GridYFontName", "Arial"), ("GridXFontSize", 8), ("GridYFontSize", 8),
        ("GridXFormatLabel", "HH:mm"), ("GridXNumberMajorLines", 6), ("GridXNumberMinorLines", 1),
        ("GridYNumberMajorLines", 5), ("GridYNumberMinorLines", 1), ("GridXSampleTime", "5s"),
        ("GridXSampleType", "Value"),
    ], [
        pen("Tanque1", "Nivel T-1", "%", bgr(31, 119, 180), 0, 100),
        pen("Temperatura", "Temperatura T-2", "°C", RED, 10, 40, "2"),
        pen("Tanque2", "Nivel T-2", "%", bgr(44, 160, 44), 0, 100),
        pen("Tanque3", "Nivel T-3", "%", bgr(255, 127, 14), 0, 100),
    ])
    objects = [
        text2("Titulo", 20, 12, 480, 30, "Tendencias", size=14, bold=1, color=NAVY),
        button2("BtnVolver", 680, 14, 120, 30, "<< Tanques", "click_volver.txt"),
        chart,
        text2("LblAyuda", 20, 504, 780, 22,
              "Rueda: zoom en el tiempo; arrastrar: desplazar; doble clic: volver a tiempo real", color=DARK),
    ]
    header = [
        "VERSION 2 - Qarn demo plant",
        "ES_PIZARRA",
        tagged("", [("MeWidth", tw(width + 30)), ("MeHeight", tw(height + 70)), ("BoxPizarraWidth", tw(width)),
                    ("BoxPizarraHeight", tw(height)), ("MeTop", 0), ("MeLeft", 0)]),
        tagged("", [("MeLblTitulo", "Tendencias"), ("MeLblTitulo_S_N", "SI"), ("MeWindowState", 0)]),
        tagged("", [("Nombre_Pizarra", "TENDENCIAS"), ("Posicion_LEFT_Al_inicio_EN_EJECUCION", 30),
                    ("Posicion_TOP_Al_inicio_EN_EJECUCION", 30), ("BoxPizarraBackColor", PANEL),
                    ("NomCarpetaObj", "Tendencias")]),
        tagged("", [("Funciones_Pizarra", ""), ("FuncionesNumerado_Pizarra", "")]),
        tagged("", [("AutoOpenAction_Pizarra", ""), ("AutoOpenActionNumerado_Pizarra", "")]),
        tagged("", [("AutoCloseAction_Pizarra", ""), ("AutoCloseActionNumerado_Pizarra", "")]),
        "",
        "",
        tagged("", [("CANT_OBJETOS", len(objects))]),
    ]
    write_text(os.path.join(HERE, "Tendencias.dis"), header + objects)


# --- Version 1 (key file): pumping and temperature -------------------------

def section(name, pairs):
    return [f"[{name}]"] + [f"{k}={v}" for k, v in pairs]


def box1(x, y, w, h):
    return [("X1", x), ("Y1", y), ("X2", w), ("Y2", h)]


def common1(tooltip="", codigo="", auto="", visible=1):
    return [("Visible", visible), ("Habilitado", 1), ("ToolTipText", tooltip), ("TipEvento", 0)], codigo, auto


def font1(size=9, bold=0):
    return [("Cursiva", 0), ("Negrita", bold), ("Fuente", "Arial"), ("Subrayado", 0), ("FuenteTamaño", size)]


def text1(kind, oid, name, x, y, w, h, text, size=9, bold=0, align=0, color=BLACK, back=PANEL, opaque=0,
          border=0, codigo="", inline="", auto="", tooltip=""):
    c, _, _ = common1(tooltip)
    pairs = [("TipoObj", kind), ("Id", oid), ("Nombre", name), ("Apariencia", 0), ("EstiloBorde", border),
             ("ColorFondo", back), ("EstiloFondo", opaque), ("Contenido", text), ("ColorTexto", color)] + c
    pairs += [("CodEvento", inline), ("RutCodEvento", codigo), ("RutAutoCodEvento", auto)]
    pairs += [("RutCodOnMouseMove", ""), ("RutCodOnMousedown", ""), ("RutCodOnMouseup", "")]
    return pairs + font1(size, bold) + [("Alineacion", align), ("Tag", "")] + box1(x, y, w, h)


def txtbox1(oid, name, x, y, w, h, text, tooltip=""):
    c, _, _ = common1(tooltip)
    pairs = [("TipoObj", "ObjetoTxtBox"), ("Id", oid), ("Nombre", name), ("Apariencia", 1), ("EstiloBorde", 1),
             ("ColorFondo", WHITE), ("EstiloFondo", 1), ("Contenido", text), ("ColorTexto", BLACK)] + c
    pairs += [("CodEvento", ""), ("RutCodEvento", ""), ("RutAutoCodEvento", ""), ("Bloqueado", 0),
              ("LargoCaracteres", 5), ("CaracterDePassWord", "")]
    return pairs + font1(10) + [("Alineacion", 1), ("Tag", "")] + box1(x, y, w, h)


def line1(kind, oid, name, x1, y1, x2, y2, color=PIPE, width=2, auto=""):
    c, _, _ = common1()
    return [("TipoObj", kind), ("Id", oid), ("Nombre", name), ("ColorBorde", color), ("GrozorBorde", width),
            ("EstiloBorde", 1)] + c + [("RutCodEvento", ""), ("RutAutoCodEvento", auto),
                                      ("X1", x1), ("Y1", y1), ("X2", x2), ("Y2", y2)]


def poly1(kind, oid, name, x, y, w, h, fill, border=DARK, shape=0, width=2, auto="", tooltip=""):
    c, _, _ = common1(tooltip)
    return [("TipoObj", kind), ("Id", oid), ("Nombre", name), ("ColorBorde", border), ("EstiloBorde", 1),
            ("GrozorBorde", width), ("ColorFondo", fill), ("EstiloFondo", 1), ("TipoPoligono", shape)] + c + \
        [("RutCodEvento", ""), ("RutCodOnMouseMove", ""), ("RutCodOnMouseup", ""), ("RutCodOnMousedown", ""),
         ("RutAutoCodEvento", auto)] + box1(x, y, w, h)


def button1(oid, name, x, y, w, h, caption, codigo, tooltip=""):
    c, _, _ = common1(tooltip)
    return [("TipoObj", "ObjetoBoton"), ("Id", oid), ("Nombre", name)] + box1(x, y, w, h) + c + \
        [("CodEvento", ""), ("RutCodEvento", codigo), ("RutAutoCodEvento", "")] + font1(9, 1) + \
        [("Caption", caption)]


def image1(oid, name, x, y, w, h, picture, tooltip=""):
    c, _, _ = common1(tooltip)
    return [("TipoObj", "ObjetoImagen"), ("Id", oid), ("Nombre", name)] + box1(x, y, w, h) + \
        [("EstiloBorde", 0)] + c + [("CodEvento", ""), ("RutPicture", picture), ("RutCodEvento", ""),
                                    ("RutCodOnMouseMove", ""), ("RutAutoCodEvento", ""),
                                    ("RutCodOnMousedown", ""), ("RutCodOnMouseup", "")]


def bombeo():
    """Pumping and temperature, with the agitator as a meta object."""
    width, height = 660, 460
    objects = [
        text1("ObjetoTexto", 1, "Titulo", 20, 12, 400, 28, "Bombeo y temperatura", size=14, bold=1, color=NAVY),
        text1("ObjetoTexto", 2, "LblUsuario", 400, 16, 240, 22, "Usuario: -", align=1, tooltip="Zonas del usuario",
              inline='LblMensaje.Caption = "Zonas: " & MODULO.zonas'),
        text1("ObjetoTexto", 3, "BombaEstado", 40, 64, 210, 30, "Bomba B-1: --", size=10, bold=1, align=2,
              opaque=1, border=1, back=GREY, auto="auto_bomba_estado.txt"),
        button1(1, "BtnArrancar", 40, 104, 100, 30, "Arrancar", "click_arrancar.txt"),
        button1(2, "BtnParar", 150, 104, 100, 30, "Parar", "click_parar.txt"),
        # The thermometer: a tube, the column inside it, the bulb and the HH mark.
        poly1("ObjetoPoligono", 1, "TermoTubo", 320, 60, 30, 210, WHITE, tooltip="Temperatura del tanque T-2"),
        poly1("ObjetoPoligono", 2, "TermoNivel", 324, 160, 22, 106, RED, border=RED, width=1,
              auto="auto_termometro.txt"),
        poly1("ObjetoPoligono", 3, "TermoBulbo", 310, 258, 50, 50, RED, border=DARK, shape=3),
        line1("ObjetoLinea", 1, "TermoMarcaHH", 300, 90, 370, 90, color=RED, width=2),
        text1("ObjetoTexto", 4, "LblHH", 372, 80, 120, 20, "HH", color=RED, bold=1),
        text1("ObjetoTexto", 5, "TempValor", 372, 180, 150, 26, "--", size=12, bold=1, align=2, opaque=1,
              border=1, back=GREY, auto="auto_temperatura.txt"),
        # Changing the alarm limit is for the maintenance zone only.
        text1("ObjetoTexto", 6, "LblLimite", 40, 300, 250, 22, "Límite HH de temperatura (°C):", bold=1),
        txtbox1(1, "TxtLimite", 40, 326, 80, 26, "", tooltip="Nuevo límite HH"),
        button1(3, "BtnAplicarLimite", 130, 324, 170, 30, "Aplicar (mantenimiento)", "click_aplicar_limite.txt",
                tooltip="Solo usuarios con nivel 2 o más en la zona Mantenimiento"),
        text1("ObjetoTexto", 7, "LblMensaje", 40, 364, 420, 22, "", color=RED),
        button1(4, "BtnVolver", 40, 404, 190, 30, "<< Parque de tanques", "click_volver.txt"),
        image1(1, "Logo", 540, 410, 96, 32, "logo.bmp", tooltip="Qarn"),
        line1("ObjetoLinea", 2, "Separador", 20, 48, 640, 48, color=NAVY, width=1),
    ]
    lines = section("Config_Formulario", [
        ("ES_PIZARRA", "ES_PIZARRA"), ("TamañoPizarra", "PIXEL"), ("WidthFormulario", (width + 30) * TWIPS),
        ("HeightFormulario", (height + 70) * TWIPS), ("ESTADOFormulario", 0), ("TituloFormulario", "Bombeo"),
        ("Titulo_S_N", "SI"), ("Nombre_Pizarra", "BOMBEO"), ("Posicion_LEFT_Al_inicio_EN_EJECUCION", 40),
        ("Posicion_TOP_Al_inicio_EN_EJECUCION", 40), ("NomCarpetaObj", "Bombeo"),
        ("RutFuncionesPizarra", "funciones.txt"), ("RutAutoOpenActionPizarra", "abrir.txt"),
        ("RutAutoCloseActionPizarra", ""), ("FONDO_PIZARRA", PANEL)])
    lines += section("Config_Obj", [("Num_Obj", len(objects) - 1), ("TotalDE_Grupos_ActF", 1),
                                    ("Total_MItems_ActF", 4)])
    for i, pairs in enumerate(objects):
        lines += section(str(i), pairs)
    # The agitator: a group whose blade turns on its own, run by the group's script host.
    # Items are placed where they show; the delimiter frames them.
    lines += section("Actf0", [("ID", 1), ("Nombre", "GrupoAgitador"), ("Delimitador.Left", 460),
                               ("Delimitador.Top", 60), ("Delimitador.Width", 180), ("Delimitador.Height", 190),
                               ("Aux.Left", 0), ("Aux.Top", 0), ("Aux.Width", 0), ("Aux.Height", 0),
                               ("Nombre_Carpeta", "Bombeo"), ("RutAutoCodEvento", ""),
                               ("RutCodFuncion", "agitador_funciones.txt")])
    items = [
        [("PertenecAlActF", "GrupoAgitador")] + poly1("MetaObjetoPoligono", 1, "AgitadorMotor", 520, 66, 60, 40,
                                                      GREY, tooltip="Motor del agitador A-1"),
        [("PertenecAlActF", "GrupoAgitador")] + line1("MetaObjetoLinea", 1, "AgitadorEje", 550, 106, 550, 200,
                                                      color=DARK, width=3),
        [("PertenecAlActF", "GrupoAgitador")] + line1("MetaObjetoLinea", 2, "AgitadorPala", 520, 200, 580, 200,
                                                      color=DARK, width=5, auto="agitador_auto.txt"),
        [("PertenecAlActF", "GrupoAgitador")] + text1("MetaObjetoTexto", 1, "AgitadorTexto", 460, 220, 180, 20,
                                                      "Agitador A-1", align=2, bold=1),
    ]
    for i, pairs in enumerate(items):
        lines += section(f"ItemActf{i}", pairs)
    lines += section("HACIA_ATRAS_ADELANTE", [("Cantidad", 2), ("1_Tipo", -2), ("1_Nombre", "TermoBulbo"),
                                              ("2_Tipo", -4), ("2_Nombre", "BtnVolver")])
    write_text(os.path.join(HERE, "Bombeo.dis"), lines)


# --- Pictures ---------------------------------------------------------------

def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp(path, width, height, pixel):
    """24-bit bottom-up BMP; pixel(x, y) -> (r, g, b)."""
    row = (width * 3 + 3) & ~3
    data = b""
    for y in reversed(range(height)):
        line = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        data += line + b"\0" * (row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def gif(path, width, height, palette, frames, delay_cs):
    """Animated GIF with a 256-entry palette, index 0 transparent; frames are lists of palette indexes.
    The data is written uncompressed (a clear code often enough that the code
    width stays at 9 bits), which every reader takes."""
    palette = palette + [(0, 0, 0)] * (256 - len(palette))
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    out += b"".join(bytes(c) for c in palette)
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame in frames:
        out += b"\x21\xf9\x04\x01" + struct.pack("<H", delay_cs) + b"\x00\x00"  # index 0 is transparent
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        codes = []
        for i, index in enumerate(frame):
            if i % 200 == 0:
                codes.append(256)
            codes.append(index)
        codes.append(257)
        bits, nbits, data = 0, 0, bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += 9
            while nbits >= 8:
                data.append(bits & 0xFF)
                bits >>= 8
                nbits -= 8
        if nbits:
            data.append(bits & 0xFF)
        out += b"\x08"
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes([len(block)]) + bytes(block)
        out += b"\x00"
    with open(path, "wb") as f:
        f.write(out + b"\x3b")


def pictures():
    tanques = os.path.join(HERE, "Tanques")
    bombeo = os.path.join(HERE, "Bombeo")

    # The pump: a grey casing with its outlet, drawn on a transparent square.
    def pump(x, y):
        cx, cy, r = 24, 26, 17
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 <= r * r:
            return (40, 40, 40, 255) if d2 >= (r - 2) ** 2 else (170, 170, 170, 255)
        if 2 <= y <= 12 and 26 <= x <= 44:
            return (40, 40, 40, 255) if y in (2, 12) or x == 44 else (170, 170, 170, 255)
        return (0, 0, 0, 0)

    png(os.path.join(tanques, "bomba.png"), 48, 48, pump)

    # Its impeller turning: four frames of two blades.
    size = 32
    palette = [(255, 255, 255), (40, 120, 40), (20, 20, 20), (170, 170, 170)]
    frames = []
    for k in range(4):
        angle = k * pi / 4
        frame = []
        for y in range(size):
            for x in range(size):
                dx, dy = x - 15.5, y - 15.5
                if dx * dx + dy * dy > 15 * 15:
                    frame.append(0)
                    continue
                # distance from the two blade lines through the centre
                near = min(abs(dx * sin(a) - dy * cos(a)) for a in (angle, angle + pi / 2))
                frame.append(2 if dx * dx + dy * dy < 9 else (1 if near < 2.5 else 3))
        frames.append(frame)
    gif(os.path.join(tanques, "bomba.gif"), size, size, palette, frames, 15)

    # The logo: a navy plate with a wave.
    def logo(x, y):
        wave = 16 + 6 * sin(x / 96 * 4 * pi)
        if abs(y - wave) < 2.5:
            return (120, 200, 255)
        return (0, 40, 100) if 2 <= x < 94 and 2 <= y < 30 else (255, 255, 255)

    bmp(os.path.join(bombeo, "logo.bmp"), 96, 32, logo)


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "Tanques"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "Bombeo"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "Historial"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "Tendencias"), exist_ok=True)
    tanques()
    historial()
    tendencias()
    bombeo()
    pictures()
