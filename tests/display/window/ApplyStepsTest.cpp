// What each apply step sets and in which order, and how a rejected property
// ends or skips the step; plain objects stand in for the controls.
#include "display/window/BoardBuildOrder.h"
#include "display/window/ControlApplySteps.h"

#include <QObject>

#include <gtest/gtest.h>

namespace qarn {

namespace {

QStringList names(const PropertySteps& steps, PropertyStep::Target target) {
    QStringList list;
    for (const PropertyStep& s : steps) {
        if (s.target == target) list.append(QString::fromLatin1(s.name));
    }
    return list;
}

QVariant valueOf(const PropertySteps& steps, PropertyStep::Target target, const char* name) {
    for (const PropertyStep& s : steps) {
        if (s.target == target && qstrcmp(s.name, name) == 0) return s.value;
    }
    return {};
}

TEST(ApplySteps, LineSetsItsPointsAsGivenAndItsOverlayEnclosesThem) {
    Linea l;
    l.colorBorde = 0x0000FF;
    l.grozorBorde = 3;
    l.estiloBorde = 1;
    l.box = {100, 10, 10, 100};
    l.toolTipText = "tip";
    const PropertySteps s = VolcarLinea_EnPIZARRA(l);
    EXPECT_EQ(names(s, PropertyStep::Main), QStringList({"Visible", "BorderColor", "BorderStyle",
                                                         "BorderWidth", "X1", "Y1", "X2", "Y2"}));
    EXPECT_EQ(valueOf(s, PropertyStep::Main, "X1").toDouble(), 100);
    EXPECT_EQ(valueOf(s, PropertyStep::Main, "Y2").toDouble(), 100);
    EXPECT_EQ(names(s, PropertyStep::Overlay),
              QStringList({"Left", "Top", "Width", "Height", "ToolTipText"}));
    EXPECT_EQ(valueOf(s, PropertyStep::Overlay, "Left").toDouble(), 10);
    EXPECT_EQ(valueOf(s, PropertyStep::Overlay, "Width").toDouble(), 90);
}

TEST(ApplySteps, WithdrawnObjectsAreHiddenAndFlagsBecomeBooleans) {
    Poligono p;
    p.oculto = -1;
    p.box = {10, 20, 100, 50};
    const PropertySteps s = VolcarPoligono_EnPIZARRA(p);
    EXPECT_EQ(valueOf(s, PropertyStep::Main, "Visible"), QVariant(false));
    EXPECT_EQ(valueOf(s, PropertyStep::Overlay, "Visible"), QVariant(false));
    EXPECT_EQ(valueOf(s, PropertyStep::Overlay, "Height").toDouble(), 50);

    TxtBox t;
    t.visible = 0;
    t.contenido = "abc";
    t.bloqueado = 5;
    const PropertySteps ts = Volcar_TxtBox_EnPizarra(t);
    // Shown first, then set, then hidden by the designer's flag: the text is still set.
    EXPECT_EQ(ts.front().value, QVariant(true));
    EXPECT_EQ(QString::fromLatin1(ts[ts.size() - 2].name), "Visible");
    EXPECT_EQ(ts[ts.size() - 2].value, QVariant(false));
    EXPECT_EQ(valueOf(ts, PropertyStep::Main, "Locked"), QVariant(true));
}

TEST(ApplySteps, ButtonsSetItalicBeforeBold) {
    const QStringList n = names(Volcar_BotonEnPizarra(Boton{}), PropertyStep::Main);
    EXPECT_LT(n.indexOf("FontItalic"), n.indexOf("FontBold"));
    const QStringList t = names(Volcar_TextoEnPIZARRA(Texto{}), PropertyStep::Main);
    EXPECT_LT(t.indexOf("FontBold"), t.indexOf("FontItalic"));
}

TEST(ApplySteps, DataGridsTakeVisibilityToolTipAndBoxOnly) {
    DataGrid g;
    g.visible = 0; // the designer's flag: not looked at
    g.toolTipText = "tip";
    g.box = {10, 20, 200, 100};
    PropertySteps s = Volcar_CtrlDataGRIDEnPizarra(g);
    EXPECT_EQ(names(s, PropertyStep::Main),
              QStringList({"Visible", "ToolTipText", "Left", "Top", "Width", "Height"}));
    EXPECT_EQ(valueOf(s, PropertyStep::Main, "Visible"), QVariant(true));
    EXPECT_EQ(valueOf(s, PropertyStep::Main, "Height").toDouble(), 100);
    g.oculto = -1;
    s = Volcar_CtrlDataGRIDEnPizarra(g);
    EXPECT_EQ(valueOf(s, PropertyStep::Main, "Visible"), QVariant(false));
}

// Declares only a few of the names a text label has.
class PartialControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible MEMBER visible)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(double Left MEMBER left)
public:
    bool visible = false;
    QString caption;
    double left = 0;
};

TEST(ApplySteps, ARejectedPropertyIsSkippedOrEndsTheStep) {
    Texto t;
    t.contenido = "Hola";
    t.box.x1 = 7;
    PartialControl skipping;
    applyPropertySteps(Volcar_TextoEnPIZARRA(t), &skipping, nullptr, OnRejected::Skip);
    EXPECT_TRUE(skipping.visible);
    EXPECT_EQ(skipping.caption, "Hola");
    EXPECT_EQ(skipping.left, 7);
    // No dynamic properties appear for the names it lacks.
    EXPECT_TRUE(skipping.dynamicPropertyNames().isEmpty());

    PartialControl stopping;
    applyPropertySteps(Volcar_TextoEnPIZARRA(t), &stopping, nullptr, OnRejected::Stop);
    EXPECT_TRUE(stopping.visible);
    EXPECT_EQ(stopping.caption, ""); // "Appearance" came first and ended the step
}

TEST(BuildOrder, FollowsTheFileAcrossKinds) {
    DisplayDocument d;
    Texto t;
    t.origin = "line 14";
    d.objects.textos.place(1, t);
    Linea l;
    l.origin = "line 12";
    d.objects.lineas.place(1, l);
    Poligono p;
    p.origin = "line 13";
    d.objects.poligonos.place(1, p);
    const std::vector<BuildStep> order = boardBuildOrder(d);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].kind, ObjectKind::Linea);
    EXPECT_EQ(order[1].kind, ObjectKind::Poligono);
    EXPECT_EQ(order[2].kind, ObjectKind::Texto);
    EXPECT_EQ(filePosition("section [3]"), 3);
}

} // namespace

} // namespace qarn

#include "ApplyStepsTest.moc"
