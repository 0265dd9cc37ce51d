// Root class of the program's own classes; owning lists delete through it.
#pragma once

class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};
