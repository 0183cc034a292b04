#pragma once

// Variant: the one value type of the engine.
//
// A Variant is a tag (`type`) plus the payload that tag selects:
//
//   Empty     never assigned; behaves as 0 in arithmetic and "" in text
//   Null      no valid data; propagates through most operators
//   Boolean   `b`; True is -1 when used as a number
//   Byte      `by`, 0..255
//   Integer   `i`, 16-bit signed
//   Long      `l`, 32-bit signed
//   Single    `f`
//   Double    `d`
//   Currency  `cy`, 64-bit integer scaled by 10000 (4 fixed decimals)
//   Date      `d`, days since 1899-12-30, time as the fraction
//   String    `str`, UTF-8 text (the host boundary is UTF-8 too)
//   Object    `obj`; a null `obj` is Nothing
//   Error     `l` holds the error code (rare; from CVErr-like sources)
//   Array     `arr`, shared by copies until one of them writes (see Array)
//
// The numeric tags carry the VarType codes scripts see (VarType(x)), so the
// tag is also the answer to VarType except for arrays (8192 + 12).
//
// Coercion rules (what "1" + 2 is, how "5" compares with 5) live in
// Operators.h; conversions used by both operators and built-ins live here.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/MemoryBudget.h"
#include "vbscript/NumberText.h"

namespace vbs {

class HostObject;
struct Array;

enum class Type : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8192,
};

struct Variant {
    Type type = Type::Empty;
    // Only the member the tag selects is alive: `str` for String, `obj` for
    // Object, `arr` for Array, one of the numbers otherwise. Keeping the heavy
    // members in the union makes a Variant small and most of them free to
    // make, copy and drop, which is what every expression does.
    union {
        bool b;
        uint8_t by;
        int16_t i;
        int32_t l;
        float f;
        double d;
        int64_t cy;
        std::string str;
        std::shared_ptr<HostObject> obj;
        std::shared_ptr<Array> arr;
    };

    // Every expression makes, moves and drops Variants: the common cases are
    // forced inline (the compiler otherwise tends to call them).
    [[gnu::always_inline]] Variant() : d(0) {}
    [[gnu::always_inline]] Variant(const Variant& o) : type(o.type) {
        if (o.heavy())
            copyHeavy(o);
        else
            cy = o.cy;
    }
    [[gnu::always_inline]] Variant(Variant&& o) noexcept : type(o.type) {
        if (o.heavy())
            moveHeavy(o);
        else
            cy = o.cy;
    }
    [[gnu::always_inline]] Variant& operator=(const Variant& o) {
        if (!heavy() && !o.heavy()) {
            type = o.type;
            cy = o.cy;
        } else if (this != &o) {
            assignHeavy(Variant(o)); // `o` may live inside what this Variant releases
        }
        return *this;
    }
    [[gnu::always_inline]] Variant& operator=(Variant&& o) noexcept {
        if (!heavy() && !o.heavy()) {
            type = o.type;
            cy = o.cy;
        } else if (this != &o) {
            assignHeavy(std::move(o));
        }
        return *this;
    }
    [[gnu::always_inline]] ~Variant() {
        if (heavy()) releaseHeavy();
    }

    static Variant null() {
        Variant v;
        v.type = Type::Null;
        return v;
    }
    static Variant boolean(bool x) {
        Variant v;
        v.type = Type::Boolean;
        v.b = x;
        return v;
    }
    static Variant byte(uint8_t x) {
        Variant v;
        v.type = Type::Byte;
        v.by = x;
        return v;
    }
    static Variant integer(int16_t x) {
        Variant v;
        v.type = Type::Integer;
        v.i = x;
        return v;
    }
    static Variant long_(int32_t x) {
        Variant v;
        v.type = Type::Long;
        v.l = x;
        return v;
    }
    static Variant single(float x) {
        Variant v;
        v.type = Type::Single;
        v.f = x;
        return v;
    }
    static Variant double_(double x) {
        Variant v;
        v.type = Type::Double;
        v.d = x;
        return v;
    }
    static Variant currency(int64_t scaled) {
        Variant v;
        v.type = Type::Currency;
        v.cy = scaled;
        return v;
    }
    static Variant date(double days) {
        Variant v;
        v.type = Type::Date;
        v.d = days;
        return v;
    }
    static Variant string(std::string s) {
        Variant v;
        if (s.capacity() > kInlineStringBytes) ChargeMemory(s.capacity());
        new (&v.str) std::string(std::move(s));
        v.type = Type::String;
        return v;
    }
    static Variant object(std::shared_ptr<HostObject> o) {
        Variant v;
        new (&v.obj) std::shared_ptr<HostObject>(std::move(o));
        v.type = Type::Object;
        return v;
    }
    static Variant nothing() { return object(nullptr); }
    static Variant array(std::shared_ptr<Array> a) {
        Variant v;
        new (&v.arr) std::shared_ptr<Array>(std::move(a));
        v.type = Type::Array;
        return v;
    }
    static Variant error(int32_t code) {
        Variant v;
        v.type = Type::Error;
        v.l = code;
        return v;
    }

    bool isEmpty() const { return type == Type::Empty; }
    bool isNull() const { return type == Type::Null; }
    bool isString() const { return type == Type::String; }
    bool isObject() const { return type == Type::Object; }
    bool isNothing() const { return type == Type::Object && !obj; }
    bool isArray() const { return type == Type::Array; }
    // Byte, Integer, Long, Single, Double, Currency, Date, Boolean.
    bool isNumeric() const;

private:
    [[gnu::always_inline]] bool heavy() const {
        return type == Type::String || type == Type::Object || type == Type::Array;
    }
    // The rare paths, out of line so the common ones stay small.
    void releaseHeavy() noexcept;
    void copyHeavy(const Variant& o);
    void moveHeavy(Variant& o) noexcept;
    void assignHeavy(Variant&& o) noexcept;
};

// A VBScript array: any number of dimensions, each with a lower bound (always
// 0 in VBScript) and a count, elements stored row-major with the last index
// fastest. Arrays are values: `a = b` copies. Copies share the storage until
// one writes; writers call Unshare first.
struct Array {
    Array() = default;
    Array(const Array& o); // counted against the memory budget
    Array& operator=(const Array&) = delete;
    // Nested arrays are released by the outermost release in turn rather
    // than inside each other: an array nested a hundred thousand deep would
    // otherwise overflow the stack of the thread that drops it.
    ~Array();
    // Sizes `data` to `n` empty slots, counted against the memory budget
    // (refused before allocating when past it).
    void resizeData(size_t n);

    struct Dimension {
        int32_t lower = 0;
        int32_t count = 0; // UBound = lower + count - 1
    };
    std::vector<Dimension> dims;
    std::vector<Variant> data;
    bool fixedSize = false; // declared with bounds: Dim a(3); ReDim refused
    int locked = 0;         // For Each over it in progress
    size_t charged = 0;     // bytes of slots counted against the memory budget

    // Index of the element addressed by `indexes`, or -1 when out of range.
    long offset(const int32_t* indexes, size_t n) const;
};

// Makes `v`'s array exclusively owned so it can be written in place.
void Unshare(Variant& v);

// The value an omitted argument carries (`Mid(s, 2, )`), as host objects
// and built-ins receive it.
Variant MissingArgument();
bool IsMissing(const Variant& v);

// ---- conversions (CStr/CDbl/CLng/CBool rules) ----
// They raise RuntimeError (Errors.h) with the VBScript error number; text
// becomes a number through ParseNumber (NumberText.h).

// The value behind an object's default member (objects in value context).
Variant ValueOf(const Variant& v);

double ToDouble(const Variant& v);      // 13 on non-numeric text, 94 on Null
int32_t ToLong(const Variant& v);       // banker's rounding, 6 on overflow
int16_t ToInteger(const Variant& v);    // banker's rounding, 6 on overflow
bool ToBool(const Variant& v);          // 13 on text other than numbers/True/False
std::string ToString(const Variant& v); // CStr; 94 on Null, 13 on objects without default
int64_t ToCurrency(const Variant& v);   // scaled by 10000

// Round half to even, as VBScript does when a number becomes an integer.
double RoundHalfEven(double x);

// Invariant (en-US) text of numbers and dates, exactly as CStr writes them.
std::string FormatDouble(double d);
std::string FormatSingle(float f);
std::string FormatCurrency(int64_t scaled);
std::string FormatDate(double days);

// Calendar helpers shared with the date built-ins.
double DateFromParts(int year, int month, int day); // serial day number
void PartsFromDate(double days, int& year, int& month, int& day, int& hour, int& minute,
                   int& second);

// TypeName(x) for non-objects ("Integer", "String", "Variant()", ...).
std::string TypeNameOf(const Variant& v);
// VarType(x): the tag, or 8204 for an array of Variants.
int VarTypeOf(const Variant& v);

} // namespace vbs
