/*
 * Turns each object's origin text into a number and sorts objects of all kinds by it, so the board
 * builds them in file order across kinds. Kinds are walked in kAllObjectKinds order and each table
 * in its own order, and that walk order settles ties.
 */
#include "display/window/BoardBuildOrder.h"

#include <algorithm>
#include <limits>

namespace qarn {

long long filePosition(const QString& origin) {
    qsizetype i = 0;
    while (i < origin.size() && !origin[i].isDigit())
        ++i;
    qsizetype end = i;
    while (end < origin.size() && origin[end].isDigit())
        ++end;
    bool ok = false;
    const long long n = origin.mid(i, end - i).toLongLong(&ok);
    return ok ? n : std::numeric_limits<long long>::max();
}

std::vector<BuildStep> boardBuildOrder(const DisplayDocument& display) {
    struct Keyed {
        long long position;
        BuildStep step;
    };
    std::vector<Keyed> keyed;
    for (ObjectKind kind : kAllObjectKinds) {
        display.objects.visit(kind, [&](const auto& table) {
            table.forEach([&](int index, const auto& record) {
                keyed.push_back({filePosition(record.origin), BuildStep{kind, index}});
            });
        });
    }
    // The sort is stable, so objects with equal positions keep the kind-then-index order of the
    // walk above.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.position < b.position; });
    std::vector<BuildStep> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed)
        order.push_back(k.step);
    return order;
}

} // namespace qarn
