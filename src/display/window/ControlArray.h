#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <type_traits>

#include <vector>

namespace qarn {

// An indexed array of like controls. Element 0 is the template: it exists
// from the start, stays hidden and is never an object; element i is loaded
// when object i is built and keeps the object's index. A version 1 display
// may leave gaps, which cost a null slot.
template <class Control> class ControlArray {
public:
    // `parent` owns every element; the template is made at once.
    template <class Parent> void create(Parent* parent) {
        parent_ = parent;
        elements_.assign(1, makeTemplate(parent));
    }
    // The same, for an array whose elements are made by `maker` (a component
    // of a higher floor behind the Control interface).
    void create(QWidget* parent, std::function<Control*(QWidget*)> maker) {
        maker_ = std::move(maker);
        create(parent);
    }

    // Element count including the template: walks go over 1 ... count() - 1.
    int count() const { return int(elements_.size()); }
    Control* at(int i) const { return i >= 0 && i < count() ? elements_[size_t(i)] : nullptr; }
    Control* templateElement() const { return at(0); }

    // Loads element i (>= 1); an element already loaded there is replaced.
    Control* load(int i) {
        if (i < 1) return nullptr;
        if (i >= count()) elements_.resize(size_t(i) + 1, nullptr);
        delete elements_[size_t(i)];
        Control* element = make(parent_);
        element->setIndex(i);
        elements_[size_t(i)] = element;
        return element;
    }

    // Unloads elements 1 ... count() - 1; the template stays.
    void unload() {
        for (size_t i = 1; i < elements_.size(); ++i)
            delete elements_[i];
        elements_.resize(1);
    }

    template <class F> void forEachLoaded(F&& f) const {
        for (int i = 1; i < count(); ++i) {
            if (Control* c = elements_[size_t(i)]) f(i, c);
        }
    }

private:
    template <class Parent> Control* make(Parent* parent) const {
        if constexpr (std::is_base_of_v<QWidget, Control>) {
            if (maker_) return maker_(parent);
        }
        return new Control(parent);
    }
    template <class Parent> Control* makeTemplate(Parent* parent) const {
        Control* element = make(parent);
        if constexpr (std::is_base_of_v<QWidget, Control>) element->hide();
        return element;
    }

    typename std::conditional_t<std::is_base_of_v<QWidget, Control>, QWidget, QObject>* parent_ =
        nullptr;
    std::vector<Control*> elements_;
    std::function<Control*(QWidget*)> maker_;
};

} // namespace qarn
