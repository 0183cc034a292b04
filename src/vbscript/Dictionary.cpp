// Scripting.Dictionary: items under unique keys, in the order added.
//
// Keys keep their kind: 1 and "1" are different keys, 1 and 1.0 the same.
// In text compare mode (CompareMode = 1) string keys ignore case.

#include <list>
#include <unordered_map>

#include "vbscript/LibraryObjects.h"
#include "vbscript/Operators.h"

namespace vbs {
namespace {

constexpr int ErrKeyExists = 457;
constexpr int ErrElementNotFound = 32811;

class Dictionary : public HostObject {
public:
    ~Dictionary() override { CreditMemory(entries_.size() * kEntryBytes); }
    std::string typeName() const override { return "Dictionary"; }

    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override {
        try {
            return dispatch(name, access, args, value, result);
        } catch (const RuntimeError& e) {
            return Fail(e.number, e.description);
        }
    }

    ScriptError enumerate(std::vector<Variant>& items) override {
        items.clear();
        for (const auto& e : entries_)
            items.push_back(e.key);
        return Ok();
    }

private:
    struct Entry {
        Variant key;
        Variant item;
    };
    // What one entry costs besides the texts of its key and item (which
    // count themselves): the entry, its list node and its index node.
    static constexpr size_t kEntryBytes = sizeof(Entry) + 128;

    ScriptError dispatch(std::string_view name, Access access, Args args, const Variant& value,
                         Variant& result) {
        auto argc = [&](size_t n) { return args.size() == n; };
        if (name.empty() || SameName(name, "Item")) {
            if (!argc(1)) return Fail(ErrWrongArgCount);
            if (access == Access::Let || access == Access::Set) {
                auto it = find(*args[0]);
                if (it == entries_.end())
                    insert(*args[0], value);
                else
                    it->item = value;
                return Ok();
            }
            // Reading a missing key adds it with an Empty item.
            auto it = find(*args[0]);
            if (it == entries_.end()) it = insert(*args[0], Variant());
            result = it->item;
            return Ok();
        }
        if (SameName(name, "Add")) {
            if (!argc(2)) return Fail(ErrWrongArgCount);
            if (find(*args[0]) != entries_.end()) return Fail(ErrKeyExists);
            insert(*args[0], *args[1]);
            return Ok();
        }
        if (SameName(name, "Exists")) {
            if (!argc(1)) return Fail(ErrWrongArgCount);
            result = Variant::boolean(find(*args[0]) != entries_.end());
            return Ok();
        }
        if (SameName(name, "Key")) {
            if (access != Access::Let || !argc(1))
                return Fail(access == Access::Let ? ErrWrongArgCount : ErrNoSuchMember);
            auto it = find(*args[0]);
            if (it == entries_.end()) return Fail(ErrElementNotFound);
            if (find(value) != entries_.end()) return Fail(ErrKeyExists);
            index_.erase(hashKey(it->key));
            it->key = keyValue(value);
            index_[hashKey(it->key)] = it;
            return Ok();
        }
        if (SameName(name, "Items") || SameName(name, "Keys")) {
            if (!argc(0)) return Fail(ErrWrongArgCount);
            bool keys = SameName(name, "Keys");
            std::vector<Variant> out;
            out.reserve(entries_.size());
            for (const auto& e : entries_)
                out.push_back(keys ? e.key : e.item);
            result = VariantArray(std::move(out));
            return Ok();
        }
        if (SameName(name, "Remove")) {
            if (!argc(1)) return Fail(ErrWrongArgCount);
            auto it = find(*args[0]);
            if (it == entries_.end()) return Fail(ErrElementNotFound);
            index_.erase(hashKey(it->key));
            entries_.erase(it);
            CreditMemory(kEntryBytes);
            return Ok();
        }
        if (SameName(name, "RemoveAll")) {
            CreditMemory(entries_.size() * kEntryBytes);
            entries_.clear();
            index_.clear();
            return Ok();
        }
        if (SameName(name, "Count")) {
            if (access == Access::Let || access == Access::Set) return Fail(ErrNoSuchMember);
            result = Variant::long_(static_cast<int32_t>(entries_.size()));
            return Ok();
        }
        if (SameName(name, "CompareMode")) {
            if (access == Access::Let) {
                int32_t mode = ToLong(value.isObject() ? ValueOf(value) : value);
                if (mode < 0 || !entries_.empty()) return Fail(ErrInvalidCall);
                textMode_ = mode == 1;
                return Ok();
            }
            result = Variant::long_(textMode_ ? 1 : 0);
            return Ok();
        }
        if (SameName(name, "HashVal")) {
            if (!argc(1)) return Fail(ErrWrongArgCount);
            size_t h = std::hash<std::string>()(hashKey(keyValue(*args[0])));
            result = Variant::long_(static_cast<int32_t>(h % 1201));
            return Ok();
        }
        return Fail(ErrNoSuchMember);
    }

    using Iter = std::list<Entry>::iterator;

    // Objects are keys by identity; anything else by value.
    static Variant keyValue(const Variant& k) {
        if (k.isArray()) Throw(ErrTypeMismatch);
        return k;
    }

    std::string hashKey(const Variant& k) const {
        switch (k.type) {
        case Type::String: {
            if (!textMode_) return "s" + k.str;
            std::string folded = k.str;
            for (char& c : folded)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            return "s" + folded;
        }
        case Type::Object:
            return "o" + std::to_string(reinterpret_cast<uintptr_t>(k.obj.get()));
        case Type::Empty:
            return "e";
        case Type::Null:
            return "n";
        case Type::Boolean:
            return "b" + std::to_string(k.b ? 1 : 0);
        case Type::Date:
            return "d" + FormatDouble(k.d);
        default:
            return "#" + FormatDouble(ToDouble(k));
        }
    }

    Iter find(const Variant& key) {
        auto it = index_.find(hashKey(keyValue(key)));
        return it == index_.end() ? entries_.end() : it->second;
    }

    Iter insert(const Variant& key, const Variant& item) {
        ReserveMemory(kEntryBytes);
        entries_.push_back({keyValue(key), item});
        ChargeMemory(kEntryBytes);
        auto it = std::prev(entries_.end());
        index_[hashKey(it->key)] = it;
        return it;
    }

    std::list<Entry> entries_;
    std::unordered_map<std::string, Iter> index_;
    bool textMode_ = false;
};

} // namespace

std::shared_ptr<HostObject> NewDictionary() {
    return std::make_shared<Dictionary>();
}

} // namespace vbs
