/*
 * Converts values both ways between the script Variant and QVariant. toQVariant switches on the
 * script type, widening small integers to int, scaling Currency from its fixed-point count,
 * mapping dates through the day-count helpers and converting arrays element by element.
 * fromQVariant switches on the Qt type id, then tries QObject* and QString for other types, and
 * gives Empty when nothing fits. Objects cross through wrapQObject and unwrapQObject.
 */
#include "script/VariantConversion.h"

#include "script/QtHostObject.h"

#include <QDateTime>

#include <cmath>

namespace qarn {

namespace {

// Script dates count days from 1899-12-30, the time of day as the fraction;
// they carry no time zone, so they meet Qt as local times.
const QDateTime& dateOrigin() {
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    return origin;
}

QDateTime dateFromDays(double days) {
    // Negative dates count whole days back but the fraction forward.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const QDate day = dateOrigin().date().addDays(static_cast<qint64>(whole));
    // Rounding keeps a fraction that is inexact in binary from falling a millisecond short.
    const qint64 ms = std::llround(fraction * 86400000.0);
    return QDateTime(day, QTime(0, 0)).addMSecs(ms);
}

double daysFromDate(const QDateTime& when) {
    const qint64 day = dateOrigin().date().daysTo(when.date());
    const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
    // Mirrors dateFromDays: before the origin the fraction is subtracted, so the day before at
    // 06:00 gives -1.25 again.
    return day >= 0 ? day + fraction : day - fraction;
}

QString fromUtf8(const std::string& text) {
    // Script strings are UTF-8 bytes; passing the size keeps embedded zero bytes.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QVariant toQVariant(const vbs::Variant& value) {
    using vbs::Type;
    switch (value.type) {
    case Type::Empty:
        return {};
    case Type::Null:
        // A null QVariant holding nullptr keeps Null apart from Empty, which is an invalid
        // QVariant.
        return QVariant::fromValue(nullptr);
    case Type::Boolean:
        return value.b;
    case Type::Byte:
        return static_cast<int>(value.by);
    case Type::Integer:
        return static_cast<int>(value.i);
    case Type::Long:
        // Long and Error both keep their number in l.
        return static_cast<int>(value.l);
    case Type::Error:
        return static_cast<int>(value.l);
    case Type::Single:
        return static_cast<double>(value.f);
    case Type::Double:
        return value.d;
    case Type::Currency:
        // Currency holds ten-thousandths, so a stored 12345 becomes 1.2345.
        return static_cast<double>(value.cy) / 10000.0;
    case Type::Date:
        return dateFromDays(value.d);
    case Type::String:
        return fromUtf8(value.str);
    case Type::Object: {
        // A script object that does not unwrap to a QObject becomes an invalid QVariant.
        if (QObject* object = unwrapQObject(value)) return QVariant::fromValue(object);
        return {};
    }
    case Type::Array: {
        QVariantList list;
        // An array without storage becomes an empty list.
        if (value.arr) {
            list.reserve(static_cast<qsizetype>(value.arr->data.size()));
            for (const vbs::Variant& element : value.arr->data)
                list.append(toQVariant(element));
        }
        return list;
    }
    }
    return {};
}

vbs::Variant fromQVariant(const QVariant& value) {
    if (!value.isValid()) return {};
    // A null QString is left to the String case, so it becomes an empty script string, not Null.
    if (value.isNull() && value.typeId() != QMetaType::QString) return vbs::Variant::null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return vbs::Variant::boolean(value.toBool());
    case QMetaType::UChar:
        return vbs::Variant::byte(static_cast<uint8_t>(value.toUInt()));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
        // Short, UShort and Int all fit a Long.
        return vbs::Variant::long_(value.toInt());
    case QMetaType::Float:
        return vbs::Variant::single(value.toFloat());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: {
        // Whole numbers beyond a Long keep their value as a Double, as
        // VBScript's own arithmetic widens them.
        const qint64 n = value.toLongLong();
        // Example: 3000000000 from a UInt is above INT32_MAX and becomes the Double 3e9.
        if (n >= INT32_MIN && n <= INT32_MAX) return vbs::Variant::long_(static_cast<int32_t>(n));
        return vbs::Variant::double_(value.toDouble());
    }
    case QMetaType::Double:
        return vbs::Variant::double_(value.toDouble());
    case QMetaType::QDateTime:
        return vbs::Variant::date(daysFromDate(value.toDateTime()));
    case QMetaType::QDate:
        return vbs::Variant::date(daysFromDate(value.toDate().startOfDay()));
    case QMetaType::QTime:
        // A bare time is a fraction of a day with no whole days, so 18:00 gives 0.75.
        return vbs::Variant::date(value.toTime().msecsSinceStartOfDay() / 86400000.0);
    case QMetaType::QString:
        return vbs::Variant::string(value.toString().toStdString());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        auto array = vbs::MakeArray();
        // One dimension, its bounds given as 0 and the list size.
        array->dims.push_back({0, static_cast<int32_t>(list.size())});
        array->data.reserve(static_cast<size_t>(list.size()));
        for (const QVariant& element : list)
            array->data.push_back(fromQVariant(element));
        return vbs::Variant::array(std::move(array));
    }
    case QMetaType::QObjectStar: {
        QObject* object = value.value<QObject*>();
        // A null object pointer becomes Nothing, not Empty.
        return object ? vbs::Variant::object(wrapQObject(object)) : vbs::Variant::nothing();
    }
    default:
        break;
    }
    // Types with no case, for example pointers to QObject subclasses, are tried as QObject* first
    // and then as text.
    if (value.canConvert<QObject*>()) {
        QObject* object = value.value<QObject*>();
        return object ? vbs::Variant::object(wrapQObject(object)) : vbs::Variant::nothing();
    }
    if (value.canConvert<QString>()) return vbs::Variant::string(value.toString().toStdString());
    // Anything else becomes Empty.
    return {};
}

} // namespace qarn
