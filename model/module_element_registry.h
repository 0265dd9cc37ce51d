// The object base's registry of its module elements. Entering, leaving and
// the membership test take constant time; the registry keeps no order.
#pragma once

#include <cstdint>
#include <vector>

class ModuleElement;

class ModuleElementRegistry {
public:
    ModuleElementRegistry() = default;
    ModuleElementRegistry(const ModuleElementRegistry&) = delete;
    ModuleElementRegistry& operator=(const ModuleElementRegistry&) = delete;
    ~ModuleElementRegistry();

    void Enter(ModuleElement* element);   // nothing when it is in already
    void Leave(ModuleElement* element);   // nothing when it is not in
    // Compares addresses only, so that it can be asked about an element
    // that is gone (walks the registry).
    bool Contains(const ModuleElement* element) const;
    int32_t GetCount() const { return static_cast<int32_t>(elements_.size()); }

private:
    bool Holds(const ModuleElement* element) const;   // of a living element, at once

    std::vector<ModuleElement*> elements_;
};
