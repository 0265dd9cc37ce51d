// A reference to a model element that knows whether the element still lives.
// Code that keeps an element across a modal step - a question, a modal dialog,
// while which the user may delete the element from another window - keeps it
// in an ElementRef and asks afterwards; the reference never reads a gone
// element. Elements are those with an ElementStamp (classes, slots,
// datatypes, modules, instances, relationships, views).
#pragma once

#include <memory>

template <class T>
class ElementRef {
public:
    ElementRef() = default;
    explicit ElementRef(T* element) : element_(element), life_(element ? element->GetLifeFlag() : nullptr) {}

    // The element, or none once it was destroyed (or when none was given).
    T* Get() const { return life_ && *life_ ? element_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // An element was given and has been destroyed since.
    bool Went() const { return element_ && !Get(); }

private:
    T* element_ = nullptr;
    std::shared_ptr<const bool> life_;
};
