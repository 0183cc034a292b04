#pragma once

#include "vbscript/HostObject.h"

#include <QObject>

#include <memory>

namespace qarn {

// Any QObject as a script object, so windows and controls are declared to
// scripts as they are. Members are found by case-insensitive name among:
//  - Q_PROPERTYs (read with Get, written with Let/Set);
//  - Q_INVOKABLE methods and public slots, matched by name and argument count
//    (a method with fewer declared parameters than given arguments does not
//    match; overloads stand for optional arguments). A parameter declared as a
//    non-const reference (`QString&`, `double&`, `QVariant&`, ...) is passed
//    by reference: what the method leaves there is written back to the
//    script's variable;
//  - child objects by objectName (`FrmErrores.ChStop.Value`), wrapped in turn.
// A member that returns a QObject* comes back to the script as that object,
// wrapped. Calls on an object that has been deleted raise error 424.
std::shared_ptr<vbs::HostObject> wrapQObject(QObject* object);

// The QObject behind a script object made by wrapQObject, or null.
QObject* unwrapQObject(const vbs::Variant& value);

} // namespace qarn
