#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace qarn {

// One kind's objects, indexed from 1 as the display names them. Index 0 is never
// an object; a version 1 file may leave gaps (its objects carry their own index,
// up to 32767), so a slot without an object costs only a pointer.
template <class Record> class ObjectTable {
public:
    using value_type = Record;

    ObjectTable() = default;
    ObjectTable(const ObjectTable& other) {
        // The copy keeps every index: its slots replace the default empty slot 0.
        slots_.clear();
        slots_.reserve(other.slots_.size());
        for (const auto& slot : other.slots_)
            slots_.push_back(slot ? std::make_unique<Record>(*slot) : nullptr);
    }
    ObjectTable& operator=(const ObjectTable& other) {
        if (this != &other) *this = ObjectTable(other);
        return *this;
    }
    ObjectTable(ObjectTable&&) noexcept = default;
    ObjectTable& operator=(ObjectTable&&) noexcept = default;

    // The highest index in use; 0 when the table is empty.
    int upperBound() const { return int(slots_.size()) - 1; }
    qsizetype count() const {
        qsizetype n = 0;
        for (const auto& slot : slots_)
            n += slot != nullptr;
        return n;
    }
    bool isEmpty() const { return count() == 0; }

    const Record* at(int index) const {
        return index >= 1 && index < int(slots_.size()) ? slots_[index].get() : nullptr;
    }
    Record* at(int index) {
        return index >= 1 && index < int(slots_.size()) ? slots_[index].get() : nullptr;
    }

    // Stores the record at `index` (>= 1), replacing whatever was there.
    Record& place(int index, Record record) {
        if (index >= int(slots_.size())) slots_.resize(index + 1);
        slots_[index] = std::make_unique<Record>(std::move(record));
        return *slots_[index];
    }
    // Appends after the highest index and returns the new index.
    int append(Record record) {
        slots_.push_back(std::make_unique<Record>(std::move(record)));
        return upperBound();
    }

    // The first index in index order whose object bears this name (exact
    // comparison), or -1.
    int indexOf(const QString& nombre) const {
        for (int i = 1; i < int(slots_.size()); ++i) {
            if (slots_[i] && slots_[i]->nombre == nombre) return i;
        }
        return -1;
    }

    // Calls f(index, record) for every object in index order.
    template <class F> void forEach(F&& f) const {
        for (int i = 1; i < int(slots_.size()); ++i) {
            if (slots_[i]) f(i, *slots_[i]);
        }
    }

private:
    std::vector<std::unique_ptr<Record>> slots_ = std::vector<std::unique_ptr<Record>>(1);
};

} // namespace qarn
