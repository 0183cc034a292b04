#pragma once

#include "vbscript/HostObject.h"
#include "vbscript/Variant.h"

#include <QMetaType>
#include <QObject>

#include <memory>

namespace qarn {

// A script value handed to a Qt method as it is, with no conversion: objects
// that are not QObjects (a record set), arrays of any shape (a matrix).
// Declare the parameter as `qarn::ScriptValue&` (spelled in full, so the
// bridge finds the type by name) to give a value back by reference.
struct ScriptValue {
    vbs::Variant value;
};

// Any QObject as a script object, so windows and controls are declared to
// scripts as they are. Members are found by case-insensitive name among:
//  - Q_PROPERTYs (read with Get, written with Let/Set);
//  - Q_INVOKABLE methods and public slots, matched by name and argument count
//    (a method with fewer declared parameters than given arguments does not
//    match; overloads stand for optional arguments). A parameter declared as a
//    non-const reference (`QString&`, `double&`, `QVariant&`, ...) is passed
//    by reference: what the method leaves there is written back to the
//    script's variable;
//    A parameter or result of type ScriptValue crosses untouched;
//  - child objects by objectName (`FrmErrores.ChStop.Value`), wrapped in turn.
// A member that returns a QObject* comes back to the script as that object,
// wrapped. Calls on an object that has been deleted raise error 424.
std::shared_ptr<vbs::HostObject> wrapQObject(QObject* object);

// The QObject behind a script object made by wrapQObject, or null.
QObject* unwrapQObject(const vbs::Variant& value);

} // namespace qarn

Q_DECLARE_METATYPE(qarn::ScriptValue)
