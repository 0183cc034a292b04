#include "script/QtHostObject.h"

#include "script/VariantConversion.h"
#include "vbscript/Variant.h"

#include <QDateTime>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QVarLengthArray>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace qarn {

namespace {

// Script names compare without regard to letter case; the tables are looked
// up with the name exactly as the script wrote it, without copying it.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept {
        size_t h = 1469598103934665603ull;
        for (char c : name) {
            const unsigned char u = static_cast<unsigned char>(c);
            h = (h ^ static_cast<size_t>(u >= 'A' && u <= 'Z' ? u + 32 : u)) * 1099511628211ull;
        }
        return h;
    }
};

struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return vbs::SameName(a, b);
    }
};

struct Method {
    int index = -1;
    QMetaType returnType;
    std::vector<QMetaType> parameterTypes;
    // Non-const reference parameters: what the method leaves there goes back
    // to the script's variable.
    std::vector<bool> byReference;
    QByteArray signature;
};

struct Member {
    int property = -1;
    std::vector<Method> methods; // fewest parameters first
};

// What scripts can reach on one class. Built once per QMetaObject: display
// code touches the same controls every half second.
struct MemberTable {
    std::unordered_map<std::string, Member, NameHash, NameEqual> members;
    int userProperty = -1;
};

bool reachable(const QMetaMethod& method) {
    if (method.access() != QMetaMethod::Public) return false;
    return method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot;
}

bool describe(const QMetaMethod& meta, Method& method) {
    method.index = meta.methodIndex();
    method.signature = meta.methodSignature();
    method.returnType = meta.returnMetaType();
    const int count = meta.parameterCount();
    method.parameterTypes.reserve(static_cast<size_t>(count));
    method.byReference.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        QByteArray typeName = meta.parameterTypeName(i);
        const bool byRef = typeName.endsWith('&');
        QMetaType type = meta.parameterMetaType(i);
        if (!type.isValid() && byRef) {
            typeName.chop(1);
            type = QMetaType::fromName(typeName);
        }
        if (!type.isValid()) return false; // a type scripts cannot hand over
        method.parameterTypes.push_back(type);
        method.byReference.push_back(byRef);
    }
    return true;
}

MemberTable buildTable(const QMetaObject* meta) {
    MemberTable table;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable()) continue;
        // Later indexes belong to more derived classes: they win.
        table.members[property.name()].property = i;
        if (property.isUser()) table.userProperty = i;
    }
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod meta_method = meta->method(i);
        if (!reachable(meta_method)) continue;
        Method method;
        if (!describe(meta_method, method)) continue;
        std::vector<Method>& methods = table.members[meta_method.name().toStdString()].methods;
        bool replaced = false;
        for (Method& known : methods) {
            if (known.signature == method.signature) { // redeclared by a derived class
                known = method;
                replaced = true;
            }
        }
        if (!replaced) methods.push_back(std::move(method));
    }
    for (auto& [name, member] : table.members) {
        std::stable_sort(member.methods.begin(), member.methods.end(),
                         [](const Method& a, const Method& b) {
                             return a.parameterTypes.size() < b.parameterTypes.size();
                         });
    }
    return table;
}

const MemberTable& tableFor(const QMetaObject* meta) {
    // By-reference parameters are found by type name: the name must be known.
    static const int scriptValueType = qRegisterMetaType<ScriptValue>();
    (void)scriptValueType;
    // Never freed: wrappers may outlive static destruction at exit.
    static auto* tables = new std::unordered_map<const QMetaObject*, MemberTable>();
    auto it = tables->find(meta);
    if (it == tables->end()) it = tables->emplace(meta, buildTable(meta)).first;
    return it->second;
}

bool isObjectPointer(QMetaType type) {
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

QObject* objectPointer(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QObjectStar) return value.value<QObject*>();
    if (isObjectPointer(value.metaType())) return *static_cast<QObject* const*>(value.constData());
    return nullptr;
}

bool isScriptValue(QMetaType type) {
    return type == QMetaType::fromType<ScriptValue>();
}

vbs::Variant toScript(const QVariant& value) {
    if (isScriptValue(value.metaType()))
        return static_cast<const ScriptValue*>(value.constData())->value;
    if (isObjectPointer(value.metaType())) {
        QObject* object = objectPointer(value);
        return object ? vbs::Variant::object(wrapQObject(object)) : vbs::Variant::nothing();
    }
    return fromQVariant(value);
}

// A script value as a value of `type`, by the script's own conversion rules
// where Qt's differ (CBool("abc") is a type mismatch, 3.5 as text is "3.5").
// `out` is a QVariant holding the value (for a QVariant parameter, the value
// itself). Answers the error number, 0 when it converted.
int fromScript(const vbs::Variant& value, QMetaType type, QVariant& out) {
    if (type.id() == QMetaType::QVariant) {
        out = vbs::IsMissing(value) ? QVariant() : toQVariant(value);
        return 0;
    }
    if (isScriptValue(type)) {
        out = QVariant::fromValue(ScriptValue{vbs::IsMissing(value) ? vbs::Variant() : value});
        return 0;
    }
    if (vbs::IsMissing(value)) {
        out = QVariant(type); // an optional argument left out
        return 0;
    }
    try {
        switch (type.id()) {
        case QMetaType::Bool:
            out = QVariant(vbs::ToBool(value));
            return 0;
        case QMetaType::Int:
            out = QVariant(static_cast<int>(vbs::ToLong(value)));
            return 0;
        case QMetaType::Short:
            out = QVariant::fromValue(static_cast<short>(vbs::ToInteger(value)));
            return 0;
        case QMetaType::Double:
            out = QVariant(vbs::ToDouble(value));
            return 0;
        case QMetaType::Float:
            out = QVariant(static_cast<float>(vbs::ToDouble(value)));
            return 0;
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            const double d = vbs::RoundHalfEven(vbs::ToDouble(value));
            const bool isUnsigned = type.id() != QMetaType::LongLong;
            if (isUnsigned && d < 0) return vbs::ErrOverflow;
            if (std::fabs(d) >= 9.2e18 || (type.id() == QMetaType::UInt && d > 4294967295.0))
                return vbs::ErrOverflow;
            out = QVariant(static_cast<qint64>(d));
            return out.convert(type) ? 0 : int(vbs::ErrTypeMismatch);
        }
        case QMetaType::QString:
            out = QVariant(QString::fromStdString(vbs::ToString(value)));
            return 0;
        default:
            break;
        }
    } catch (const vbs::RuntimeError& error) {
        return error.number;
    }
    if (isObjectPointer(type)) {
        QObject* object = nullptr;
        if (value.isObject() && value.obj) {
            object = unwrapQObject(value);
            if (!object) return vbs::ErrTypeMismatch; // a script object that is not a Qt one
        } else if (!value.isEmpty() && !value.isNothing()) {
            return vbs::ErrObjectRequired;
        }
        if (object && type.metaObject() && !object->metaObject()->inherits(type.metaObject()))
            return vbs::ErrTypeMismatch;
        out = QVariant(type);
        *static_cast<QObject**>(out.data()) = object;
        return 0;
    }
    out = toQVariant(value);
    if (out.metaType() == type) return 0;
    if (!out.isValid()) { // Empty: the type's blank value
        out = QVariant(type);
        return 0;
    }
    return out.convert(type) ? 0 : int(vbs::ErrTypeMismatch);
}

// A dynamic property the object carries, by case-insensitive name: components
// whose property set is a table (the trend chart) expose it this way.
QByteArray dynamicPropertyNamed(const QObject* object, std::string_view name) {
    for (const QByteArray& candidate : object->dynamicPropertyNames())
        if (vbs::SameName(std::string_view(candidate.constData(), size_t(candidate.size())), name))
            return candidate;
    return {};
}

QObject* findChildNamed(QObject* parent, std::string_view name) {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Nearest first: a control of this window before one of a nested window.
    QVarLengthArray<QObject*, 32> level;
    level.append(parent);
    while (!level.isEmpty()) {
        QVarLengthArray<QObject*, 32> next;
        for (QObject* object : level) {
            for (QObject* child : object->children()) {
                if (child->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return child;
                next.append(child);
            }
        }
        level = next;
    }
    return nullptr;
}

// TypeName answers the class as scripts know it, without the C++ namespace
// our classes live in.
std::string scriptClassName(std::string_view qualified) {
    const size_t colons = qualified.rfind("::");
    return std::string(colons == std::string_view::npos ? qualified : qualified.substr(colons + 2));
}

class QtHostObject final : public vbs::HostObject {
public:
    QtHostObject(QObject* object, const MemberTable& table)
        : object_(object), table_(table),
          className_(scriptClassName(object->metaObject()->className())) {}

    QObject* object() const { return object_.data(); }

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant& value, vbs::Variant& result) override {
        QObject* object = object_.data();
        if (!object) return vbs::Fail(vbs::ErrObjectRequired);
        if (name.empty()) {
            if (table_.userProperty < 0) return vbs::Fail(vbs::ErrNoSuchMember);
            return property(object, table_.userProperty, access, args, value, result);
        }
        const auto it = table_.members.find(name);
        if (it != table_.members.end()) {
            const Member& member = it->second;
            const bool writing = access == vbs::Access::Let || access == vbs::Access::Set;
            // A property answers plain reads and writes; a method of the same
            // name answers the rest (arguments, or a write it can take).
            if (member.property >= 0 && (args.empty() || member.methods.empty())) {
                const QMetaProperty meta = object->metaObject()->property(member.property);
                if (!writing || meta.isWritable() || member.methods.empty())
                    return property(object, member.property, access, args, value, result);
            }
            if (!member.methods.empty())
                return call(object, member.methods, args, writing ? &value : nullptr, result);
        }
        if (const QByteArray dynamic = dynamicPropertyNamed(object, name); !dynamic.isEmpty())
            return dynamicProperty(object, dynamic, access, args, value, result);
        if (QObject* child = findChildNamed(object, name)) {
            std::shared_ptr<vbs::HostObject> wrapped = wrapQObject(child);
            if (args.empty() && (access == vbs::Access::Get || access == vbs::Access::Call)) {
                result = vbs::Variant::object(std::move(wrapped));
                return vbs::Ok();
            }
            // Frm.Text1 = "x", Frm.List1(0): the child's default member.
            return wrapped->invoke({}, access, args, value, result);
        }
        return vbs::Fail(vbs::ErrNoSuchMember);
    }

    std::string typeName() const override { return className_; }

private:
    // Read as it is; written converted to the type it already holds.
    static vbs::ScriptError dynamicProperty(QObject* object, const QByteArray& name,
                                            vbs::Access access, vbs::Args args,
                                            const vbs::Variant& value, vbs::Variant& result) {
        if (!args.empty()) return vbs::Fail(vbs::ErrWrongArgCount);
        const QVariant current = object->property(name.constData());
        if (access == vbs::Access::Let || access == vbs::Access::Set) {
            QVariant converted;
            if (int error = fromScript(value, current.metaType(), converted))
                return vbs::Fail(error);
            object->setProperty(name.constData(), converted);
            return vbs::Ok();
        }
        result = toScript(current);
        return vbs::Ok();
    }

    vbs::ScriptError property(QObject* object, int index, vbs::Access access, vbs::Args args,
                              const vbs::Variant& value, vbs::Variant& result) {
        const QMetaProperty meta = object->metaObject()->property(index);
        if (access == vbs::Access::Let || access == vbs::Access::Set) {
            if (!args.empty()) return vbs::Fail(vbs::ErrWrongArgCount);
            if (!meta.isWritable()) return vbs::Fail(vbs::ErrNoSuchMember);
            QVariant converted;
            const QMetaType type = meta.isEnumType() ? QMetaType::fromType<int>() : meta.metaType();
            if (int error = fromScript(value, type, converted)) return vbs::Fail(error);
            if (!meta.write(object, converted)) return vbs::Fail(vbs::ErrTypeMismatch);
            return vbs::Ok();
        }
        vbs::Variant read = toScript(meta.read(object));
        if (args.empty()) {
            result = std::move(read);
            return vbs::Ok();
        }
        // Obj.List(2): index what the property holds.
        if (read.isObject() && read.obj) return read.obj->invoke({}, access, args, value, result);
        if (read.isArray() && read.arr && read.arr->dims.size() == args.size()) {
            QVarLengthArray<int32_t, 4> indexes;
            try {
                for (vbs::Variant* arg : args)
                    indexes.append(vbs::ToLong(*arg));
            } catch (const vbs::RuntimeError& error) {
                return vbs::Fail(error.number);
            }
            const long at = read.arr->offset(indexes.data(), static_cast<size_t>(indexes.size()));
            if (at < 0) return vbs::Fail(vbs::ErrSubscript);
            result = read.arr->data[static_cast<size_t>(at)];
            return vbs::Ok();
        }
        return vbs::Fail(vbs::ErrWrongArgCount);
    }

    // Overloads (and C++ default arguments, which moc turns into overloads)
    // stand for optional arguments: the one with as many parameters as
    // arguments given; among several, the first whose parameters take them.
    vbs::ScriptError call(QObject* object, const std::vector<Method>& methods, vbs::Args args,
                          const vbs::Variant* assigned, vbs::Variant& result) {
        const size_t given = args.size() + (assigned ? 1 : 0);
        int firstError = 0;
        // First pass: objects only to object parameters, so Tipo(obj) takes
        // Tipo(QObject*) before Tipo(int) reads the object's default value.
        for (const bool strict : {true, false}) {
            for (const Method& method : methods) {
                const size_t count = method.parameterTypes.size();
                if (count != given || (strict && !objectsFit(method, args, assigned))) continue;
                QVarLengthArray<QVariant, 8> storage(static_cast<qsizetype>(count));
                int error = 0;
                for (size_t i = 0; i < count && !error; ++i)
                    error = fromScript(argument(args, assigned, i), method.parameterTypes[i],
                                       storage[static_cast<qsizetype>(i)]);
                if (error) {
                    if (!firstError) firstError = error;
                    continue;
                }
                return invokeMethod(object, method, args, storage, result);
            }
        }
        return vbs::Fail(firstError ? firstError : int(vbs::ErrWrongArgCount));
    }

    // An assigned value (obj.Item(1) = v) fills the last parameter.
    static const vbs::Variant& argument(vbs::Args args, const vbs::Variant* assigned, size_t i) {
        return i < args.size() ? *args[i] : *assigned;
    }

    static bool objectsFit(const Method& method, vbs::Args args, const vbs::Variant* assigned) {
        for (size_t i = 0; i < method.parameterTypes.size(); ++i) {
            const QMetaType type = method.parameterTypes[i];
            if (argument(args, assigned, i).isObject() && type.id() != QMetaType::QVariant &&
                !isScriptValue(type) && !isObjectPointer(type))
                return false;
        }
        return true;
    }

    vbs::ScriptError invokeMethod(QObject* object, const Method& method, vbs::Args args,
                                  QVarLengthArray<QVariant, 8>& storage, vbs::Variant& result) {
        const size_t count = method.parameterTypes.size();
        QVarLengthArray<void*, 9> argv(static_cast<qsizetype>(count + 1));
        QVariant returned;
        const int returnId = method.returnType.id();
        const bool hasResult = method.returnType.isValid() && returnId != QMetaType::Void;
        if (hasResult && returnId != QMetaType::QVariant) returned = QVariant(method.returnType);
        argv[0] = !hasResult                        ? nullptr
                  : returnId == QMetaType::QVariant ? &returned
                                                    : returned.data();
        for (size_t i = 0; i < count; ++i) {
            QVariant& slot = storage[static_cast<qsizetype>(i)];
            argv[static_cast<qsizetype>(i + 1)] =
                method.parameterTypes[i].id() == QMetaType::QVariant ? static_cast<void*>(&slot)
                                                                     : slot.data();
        }
        QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, method.index, argv.data());
        for (size_t i = 0; i < count && i < args.size(); ++i) {
            if (method.byReference[i]) *args[i] = toScript(storage[static_cast<qsizetype>(i)]);
        }
        result = hasResult ? toScript(returned) : vbs::Variant();
        return vbs::Ok();
    }

    QPointer<QObject> object_;
    const MemberTable& table_;
    std::string className_;
};

} // namespace

std::shared_ptr<vbs::HostObject> wrapQObject(QObject* object) {
    if (!object) return nullptr;
    // One script object per QObject, so `Is` tells the same control; entries
    // go when the QObject does. Never freed, as QObjects may die after
    // static destruction.
    static auto* wrappers = new std::unordered_map<QObject*, std::weak_ptr<QtHostObject>>();
    auto it = wrappers->find(object);
    if (it != wrappers->end()) {
        if (std::shared_ptr<QtHostObject> known = it->second.lock()) return known;
    } else {
        it = wrappers->emplace(object, std::weak_ptr<QtHostObject>()).first;
        QObject::connect(object, &QObject::destroyed, [object] { wrappers->erase(object); });
    }
    auto wrapper = std::make_shared<QtHostObject>(object, tableFor(object->metaObject()));
    it->second = wrapper;
    return wrapper;
}

QObject* unwrapQObject(const vbs::Variant& value) {
    if (!value.isObject() || !value.obj) return nullptr;
    if (auto* wrapper = dynamic_cast<QtHostObject*>(value.obj.get())) return wrapper->object();
    return nullptr;
}

} // namespace qarn
