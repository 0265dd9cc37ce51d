// The object base's registry of its module elements. Entering, leaving and
// the membership test take constant time; the registry keeps no order.
// Entering gives an element an identity (its registry id), counted for the
// whole program so that no registry gives it again before 2^32 more elements
// entered; drag payloads name elements by id, and a lookup finds only
// elements that are still in this registry.
#pragma once

#include <cstdint>
#include <unordered_map>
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
    // The element entered under the id, or none (0, an id never given, an
    // element that left).
    ModuleElement* Find(uint32_t id) const;

private:
    bool Holds(const ModuleElement* element) const;   // of a living element, at once

    std::vector<ModuleElement*> elements_;
    std::unordered_map<uint32_t, ModuleElement*> ids_;
};
