// The guard of the walks over the class hierarchy (inside the model only).
#pragma once

#include <cstdint>

#include "model/model_class.h"

// Marks a class as being walked over by one kind of walk for the lifetime of
// the guard; a walk that meets a class already on its way stops there (a
// damaged hierarchy may hold a cycle).
class ClassWalk {
public:
    ClassWalk(const ModelClass* cls, uint32_t kind) : cls_(cls), kind_(kind), entered_(!(cls->walks_ & kind)) {
        cls_->walks_ |= kind;
    }
    ~ClassWalk() {
        if (entered_) cls_->walks_ &= ~kind_;
    }
    ClassWalk(const ClassWalk&) = delete;
    ClassWalk& operator=(const ClassWalk&) = delete;
    // False when the class was already being walked this way.
    bool Entered() const { return entered_; }

private:
    const ModelClass* cls_;
    uint32_t kind_;
    bool entered_;
};
