/*
 * Checks wrapQObject, which exposes a QObject to the VBScript host as a script object. Properties,
 * invokable methods and public slots are found by name in any letter case, and arguments are
 * converted to the parameter types. By-reference parameters are written back to script variables,
 * named descendants can be reached as members, and failures surface as VBScript error numbers. The
 * fixture builds a tree of Probe objects under root and registers only the top one as P. Each test
 * then runs script code through host and checks the C++ side, or reads results back with eval.
 */
#include "script/QtHostObject.h"

#include "vbscript/ScriptHost.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qarn {

namespace {

// A control as a display declares it: properties, invokables with
// by-reference and optional parameters, slots, and named children.
class Probe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(double Level READ level WRITE setLevel)
    Q_PROPERTY(int Count READ count)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled USER true)
    Q_PROPERTY(QObject* Partner READ partner WRITE setPartner)
public:
    using QObject::QObject;

    QString caption() const { return caption_; }
    void setCaption(const QString& text) { caption_ = text; }
    double level() const { return level_; }
    void setLevel(double value) { level_ = value; }
    int count() const { return count_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    QObject* partner() const { return partner_; }
    void setPartner(QObject* other) { partner_ = other; }

    // The default for b lets a script leave out the second argument, so P.Sumar(1) gives 101.
    Q_INVOKABLE double Sumar(double a, double b = 100) const { return a + b; }
    Q_INVOKABLE QString Describir() const { return caption_ + "/" + QString::number(level_); }
    // Both parameters are references, so the script's variables get the new values. For example, t
    // = "21" and n = 7 become t = "7" and n = 42.
    Q_INVOKABLE void Intercambiar(QString& text, double& number) {
        const QString old = text;
        text = QString::number(number);
        number = old.toDouble() * 2;
    }
    // A QVariant reference takes any script value and hands the changed value back.
    Q_INVOKABLE void Marcar(QVariant& value) { value = value.toString() + "!"; }
    // findChild searches all descendants and gives nullptr when no object has that name; scripts
    // see that as Nothing.
    Q_INVOKABLE QObject* Hijo(const QString& name) { return findChild<QObject*>(name); }
    // Called by the property-style assignment P.Etiqueta("clave") = "valor", with the assigned
    // value passed as the last argument.
    Q_INVOKABLE void Etiqueta(const QString& key, const QString& text) {
        caption_ = key + "=" + text;
    }
    // The two Tipo overloads take one argument each, so the bridge must pick by whether the value
    // fits an int or a QObject*.
    Q_INVOKABLE QString Tipo(int) const { return "numero"; }
    Q_INVOKABLE QString Tipo(QObject*) const { return "objeto"; }
    // Deletes the object during its own call; a script reference kept to it must then raise 424
    // instead of touching freed memory.
    Q_INVOKABLE void Borrarse() { delete this; }
    // Script values kept and given back untouched (objects of the engine,
    // arrays of two dimensions).
    Q_INVOKABLE void Guardar(const qarn::ScriptValue& value) { held_ = value; }
    Q_INVOKABLE qarn::ScriptValue Devolver() const { return held_; }
    // Writes held_ back through the reference parameter, so a two-dimensional array can return to
    // a script variable with its bounds.
    Q_INVOKABLE bool Llenar(qarn::ScriptValue& value) {
        value = held_;
        return true;
    }

public slots:
    void Contar() { ++count_; }
    int Doble(int n) { return 2 * n; }

private slots:
    // Private slots must not be reachable from scripts; calling this one raises 438.
    void Oculto() {}

private:
    QString caption_;
    double level_ = 0;
    int count_ = 0;
    bool enabled_ = true;
    QObject* partner_ = nullptr;
    ScriptValue held_;
};

class QtHostObjectTest : public ::testing::Test {
protected:
    // The tree is root, then probe ("Probe"), then child ("ChStop"), then an unnamed QObject, then
    // grandchild ("Nieto"). The unnamed level shows that names are found at any depth below P.
    // root owns the whole tree through the parent chain.
    QtHostObjectTest() {
        probe = new Probe(&root);
        probe->setObjectName("Probe");
        child = new Probe(probe);
        child->setObjectName("ChStop");
        grandchild = new Probe(new QObject(child));
        grandchild->setObjectName("Nieto");
        host.addObject("P", wrapQObject(probe));
    }

    // Runs `code`; the error number (0 when it ran).
    int run(const std::string& code) {
        // addCode runs the code at once; the error number stays 0 when it ran.
        host.addCode(code);
        return host.lastError().number;
    }

    vbs::Variant eval(const std::string& expression) {
        vbs::Variant result;
        // A failed eval records a test failure but still returns whatever result holds, so later
        // checks report their own mismatch.
        EXPECT_TRUE(host.eval(expression, result))
            << expression << ": " << host.lastError().description;
        return result;
    }

    std::string text(const std::string& expression) { return vbs::ToString(eval(expression)); }

    QObject root;
    Probe* probe = nullptr;
    Probe* child = nullptr;
    Probe* grandchild = nullptr;
    // Declared last, so host is destroyed before root and the objects under it.
    vbs::ScriptHost host;
};

TEST_F(QtHostObjectTest, PropertiesReadAndWriteByAnyLetterCase) {
    // The bridge converts the string "2.5" to the double property and 0 to false for the bool.
    // Property names match whatever the letter case.
    ASSERT_EQ(run("P.caption = \"Bomba\"\r\nP.LEVEL = \"2.5\"\r\nP.enabled = 0"), 0)
        << host.lastError().description;
    EXPECT_EQ(probe->caption(), "Bomba");
    EXPECT_DOUBLE_EQ(probe->level(), 2.5);
    EXPECT_FALSE(probe->isEnabled());
    EXPECT_EQ(text("P.Caption & \"-\" & P.level * 2"), "Bomba-5");
    // An int property reaches the script as a Long.
    EXPECT_EQ(text("TypeName(P.Count)"), "Long");
}

// The expected numbers are VBScript's: 438 for no such member, 13 for a type mismatch, 450 for a
// wrong argument count, and 424 when an object is required.
TEST_F(QtHostObjectTest, ErrorsAreScriptErrors) {
    struct Case {
        const char* code;
        int number;
    } cases[] = {
        {"P.NoExiste = 1", 438},
        {"x = P.NoExiste", 438},
        {"P.Oculto", 438},             // private slot
        {"P.Count = 3", 438},          // read-only property
        {"P.Level = \"mucho\"", 13},   // not a number
        {"x = P.Sumar(1, 2, 3)", 450}, // more arguments than any overload takes
        {"x = P.Doble", 450},          // a required argument left out
        {"x = P.Doble(\"dos\")", 13},
        {"Set P.Partner = P.Caption", 424},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.code), c.number) << c.code;
    }
    // Run again to check the description text that goes with 438.
    EXPECT_EQ(run("P.NoExiste = 1"), 438);
    EXPECT_EQ(host.lastError().description, "Object doesn't support this property or method");
}

TEST_F(QtHostObjectTest, MethodsAndSlotsWithOptionalArguments) {
    EXPECT_EQ(text("P.Sumar(1, 2)"), "3");
    EXPECT_EQ(text("P.sumar(1)"), "101"); // the default argument
    EXPECT_EQ(text("P.DOBLE(21)"), "42");
    // A bare call, a call with empty parentheses and a Call statement each run the slot once,
    // giving a count of 3.
    ASSERT_EQ(run("P.Contar\r\nP.contar()\r\nCall P.Contar()"), 0) << host.lastError().description;
    EXPECT_EQ(probe->count(), 3);
    // Overloads with the same count: the one whose parameter takes the value.
    EXPECT_EQ(text("P.Tipo(5)"), "numero");
    EXPECT_EQ(text("P.Tipo(P)"), "objeto");
}

TEST_F(QtHostObjectTest, MethodWithoutArgumentsReadLikeAProperty) {
    probe->setCaption("T1");
    probe->setLevel(4);
    // A method with no parameters, read without parentheses, is called just like P.Describir().
    ASSERT_EQ(run("x = P.Describir\r\ny = P.Describir()"), 0) << host.lastError().description;
    EXPECT_EQ(text("x"), "T1/4");
    EXPECT_EQ(text("y"), "T1/4");
}

TEST_F(QtHostObjectTest, PropertyStyleAssignmentCallsMethodWithValueLast) {
    ASSERT_EQ(run("P.Etiqueta(\"clave\") = \"valor\""), 0) << host.lastError().description;
    EXPECT_EQ(probe->caption(), "clave=valor");
}

TEST_F(QtHostObjectTest, ReferenceParametersWriteBackToVariables) {
    ASSERT_EQ(run("t = \"21\" : n = 7\r\nP.Intercambiar t, n\r\nv = \"hola\"\r\nP.Marcar v"), 0)
        << host.lastError().description;
    EXPECT_EQ(text("t"), "7");
    EXPECT_EQ(text("n"), "42");
    EXPECT_EQ(text("v"), "hola!");
    // A value that is not a variable is passed, and the write lost, quietly.
    EXPECT_EQ(run("P.Intercambiar \"3\", 4 + 1"), 0);
}

TEST_F(QtHostObjectTest, ChildrenByNameAndObjectResultsAreWrapped) {
    // "chstop" matches the child named ChStop, and Nieto is reached through the unnamed object
    // between them.
    ASSERT_EQ(run("P.chstop.Caption = \"hijo\"\r\nP.Nieto.Level = 9"), 0)
        << host.lastError().description;
    EXPECT_EQ(child->caption(), "hijo");
    EXPECT_DOUBLE_EQ(grandchild->level(), 9);
    // Assigning to a child assigns its default (USER) property.
    ASSERT_EQ(run("P.ChStop = False"), 0) << host.lastError().description;
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(text("P.Hijo(\"ChStop\").Caption"), "hijo");
    // The nullptr returned for an unknown name becomes Nothing.
    EXPECT_EQ(text("TypeName(P.Hijo(\"nadie\"))"), "Nothing");
    ASSERT_EQ(run("Set P.Partner = P.ChStop"), 0) << host.lastError().description;
    EXPECT_EQ(probe->partner(), child);
    // Is holds because wrapping the same QObject gives the same wrapper, as checked at the end of
    // this file.
    EXPECT_TRUE(vbs::ToBool(eval("P.Partner Is P.ChStop")));
    // TypeName reports the Qt class name of the wrapped object.
    EXPECT_EQ(text("TypeName(P.Partner)"), "Probe");
    ASSERT_EQ(run("Set P.Partner = Nothing"), 0);
    EXPECT_EQ(probe->partner(), nullptr);
}

TEST_F(QtHostObjectTest, DeletedObjectRaisesObjectRequired) {
    ASSERT_EQ(run("Set h = P.ChStop"), 0);
    // h still refers to the deleted child; using it raises 424, while looking ChStop up again on P
    // finds no child and raises 438.
    delete child;
    EXPECT_EQ(run("h.Caption = \"x\""), 424);
    EXPECT_EQ(run("x = h.Describir"), 424);
    EXPECT_EQ(run("P.ChStop.Caption = \"x\""), 438); // no such child any more
    // An object deleting itself while the call runs.
    ASSERT_EQ(run("Set h = P\r\nh.Borrarse"), 0) << host.lastError().description;
    EXPECT_EQ(run("h.Contar"), 424);
}

TEST_F(QtHostObjectTest, ScriptValuesCrossUntouched) {
    // A Dictionary from the engine passes through Guardar and Devolver and comes back as the same
    // object, so same is True. A Dim m(1, 2) array comes back through Llenar's reference
    // parameter.
    ASSERT_EQ(run("Set d = CreateObject(\"Scripting.Dictionary\")\r\nd(\"k\") = 5\r\n"
                  "P.Guardar d\r\nSet e = P.Devolver()\r\nsame = e Is d\r\n"
                  "Dim m(1, 2)\r\nm(1, 2) = \"z\"\r\nP.Guardar m\r\n"
                  "r = Empty\r\nok = P.Llenar(r)"),
              0)
        << host.lastError().description;
    EXPECT_EQ(text("same"), "True");
    EXPECT_EQ(text("e(\"k\")"), "5");
    EXPECT_EQ(text("ok"), "True");
    // The upper bounds 1 and 2, followed by the stored "z", give "12z".
    EXPECT_EQ(text("UBound(r, 1) & UBound(r, 2) & r(1, 2)"), "12z");
}

TEST_F(QtHostObjectTest, UnwrapGivesBackTheObject) {
    // unwrapQObject gives the QObject behind a wrapper, and nullptr for a plain value or Nothing.
    EXPECT_EQ(unwrapQObject(eval("P.ChStop")), child);
    EXPECT_EQ(unwrapQObject(eval("1")), nullptr);
    EXPECT_EQ(unwrapQObject(vbs::Variant::nothing()), nullptr);
    EXPECT_EQ(wrapQObject(nullptr), nullptr);
    EXPECT_EQ(wrapQObject(probe), wrapQObject(probe));
}

} // namespace

} // namespace qarn

#include "QtHostObjectTest.moc"
