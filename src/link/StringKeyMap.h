#pragma once

#include <QHash>
#include <QString>

namespace qarn {

// The string-keyed map behind the variable table's name and field maps: keys
// compare without regard to letter case and every operation is constant time.
// A missing key looks up as -1.
class StringKeyMap {
public:
    void clear() { values_.clear(); }
    // Adding a key that is already there keeps the first value, so a name
    // stays bound to the row that introduced it.
    void add(const QString& key, double value) {
        const QString folded = fold(key);
        if (!values_.contains(folded)) values_.insert(folded, value);
    }
    // Binds the key to this value whether or not it was there.
    void set(const QString& key, double value) { values_.insert(fold(key), value); }
    void remove(const QString& key) { values_.remove(fold(key)); }
    double lookUp(const QString& key) const { return values_.value(fold(key), -1.0); }
    bool contains(const QString& key) const { return values_.contains(fold(key)); }
    qsizetype size() const { return values_.size(); }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }
    QHash<QString, double> values_;
};

} // namespace qarn
