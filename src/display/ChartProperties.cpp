#include "display/ChartProperties.h"

#include "display/ChartFields.h"

#include <QHash>

#include <cmath>

#include <limits>

namespace qarn {

namespace {

using ChartMember = std::variant<double ChartSettings::*, bool ChartSettings::*,
                                 qint16 ChartSettings::*, QString ChartSettings::*>;
using PenMember = std::variant<double ChartPen::*, QString ChartPen::*>;

struct Property {
    int pen = -1; // 0 ... 9 for pen fields
    ChartMember chart;
    PenMember penMember;
};

struct Registry {
    std::vector<QByteArray> names;
    QHash<QByteArray, Property> byName;

    void add(const QByteArray& name, Property p) {
        names.push_back(name);
        byName.insert(name, p);
    }

    Registry() {
        for (const ChartField& f : chartFields()) {
            const QByteArray name = QString::fromUtf16(f.key).toLatin1();
            add(name, Property{-1, f.member, {}});
            // The two fields with rules of their own sit after the chart type, as in the files.
            if (name == "GraphicType") {
                add("VerLeyenda", Property{-1, &ChartSettings::verLeyenda, {}});
                add("RutaLogoReporte", Property{-1, &ChartSettings::rutaLogoReporte, {}});
            }
        }
        for (int n = 1; n <= 10; ++n)
            for (const ChartPenField& f : chartPenFields())
                add("PEN" + QByteArray::number(n) + QString::fromUtf16(f.suffix).toLatin1(),
                    Property{n - 1, {}, f.member});
    }
};

const Registry& registry() {
    static const Registry r;
    return r;
}

const Property* find(QByteArrayView name) {
    const Registry& r = registry();
    const auto it = r.byName.constFind(name.toByteArray());
    return it == r.byName.cend() ? nullptr : &*it;
}

// The value converted to T, or false when it does not convert.
template <class T> bool convert(const QVariant& value, T& out) {
    if constexpr (std::is_same_v<T, QString>) {
        out = value.toString();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.metaType().id() == QMetaType::QString) {
            bool ok = false;
            const double number = value.toString().trimmed().toDouble(&ok);
            if (ok) {
                out = number != 0;
                return true;
            }
            const QString text = value.toString().trimmed();
            if (text.compare(u"true", Qt::CaseInsensitive) == 0) out = true;
            else if (text.compare(u"false", Qt::CaseInsensitive) == 0) out = false;
            else return false;
            return true;
        }
        if (!value.canConvert<bool>()) return false;
        out = value.toBool();
        return true;
    } else {
        bool ok = false;
        const double number = value.metaType().id() == QMetaType::QString
                                  ? value.toString().trimmed().toDouble(&ok)
                                  : value.toDouble(&ok);
        if (!ok) return false;
        if constexpr (std::is_same_v<T, qint16>) {
            const double rounded = std::nearbyint(number);
            if (rounded < std::numeric_limits<qint16>::min() ||
                rounded > std::numeric_limits<qint16>::max())
                return false;
            out = qint16(rounded);
        } else {
            out = number;
        }
        return true;
    }
}

} // namespace

const std::vector<QByteArray>& chartPropertyNames() {
    return registry().names;
}

QVariant chartProperty(const ChartSettings& settings, QByteArrayView name) {
    const Property* p = find(name);
    if (!p) return {};
    if (p->pen < 0)
        return std::visit([&](auto member) { return QVariant::fromValue(settings.*member); },
                          p->chart);
    const ChartPen& pen = settings.pens[size_t(p->pen)];
    return std::visit([&](auto member) { return QVariant::fromValue(pen.*member); }, p->penMember);
}

bool setChartProperty(ChartSettings& settings, QByteArrayView name, const QVariant& value) {
    const Property* p = find(name);
    if (!p) return false;
    if (p->pen < 0)
        return std::visit([&](auto member) { return convert(value, settings.*member); }, p->chart);
    ChartPen& pen = settings.pens[size_t(p->pen)];
    return std::visit([&](auto member) { return convert(value, pen.*member); }, p->penMember);
}

} // namespace qarn
