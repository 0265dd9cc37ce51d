/*
 * Carries a selection of module elements from a drag source to a drop target as registry ids,
 * beside a process-wide record of the object base they belong to. The source writes the payload
 * and holds a ModuleElementDragScope while the drag runs; the target asks AcceptModuleElementDrop
 * and then turns the ids back into elements with ReadModuleElementPayload. The payload does not
 * name the object base, so the ids can only be resolved against the base in the record.
 */
#include "dialogs/modules/module_element_drag.h"

#include <unordered_set>

#include "foundation/transfer_archive.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/drop_event.h"

ModuleElementDragRecord& GetModuleElementDragRecord() {
    static ModuleElementDragRecord record;
    return record;
}

ModuleElementDragScope::ModuleElementDragScope(ObjectBase* base, bool copyable) {
    GetModuleElementDragRecord() = ModuleElementDragRecord{base, copyable};
}

// The copyable flag keeps its last value; that has no effect, because a null base is refused
// before the flag is looked at.
ModuleElementDragScope::~ModuleElementDragScope() { GetModuleElementDragRecord().base = nullptr; }

bool IsCopyableElementKind(int kind) {
    return kind == ElementUserEntry || kind == ElementComment || kind == ElementMetaCommand ||
           kind == ElementPreprocessor;
}

bool WriteModuleElementPayload(const Module& source, const std::vector<ModuleElement*>& elements,
                               TransferArchive& archive, bool& copyable) {
    copyable = true;
    ObjectBase* base = source.GetObjectBase();
    if (elements.empty() || !base) return false;
    // Places count from 1, so 0 is left for a source that the module list does not hold.
    int32_t place = 0;
    int32_t n = 0;
    for (Module* module : base->GetModuleList().Items<Module>()) {
        ++n;
        if (module == &source) place = n;
    }
    archive.BeginWrite();
    archive.WriteULong(static_cast<uint32_t>(elements.size()));
    archive.WriteLong(place);
    for (ModuleElement* element : elements) {
        const uint32_t id = element ? element->GetRegistryId() : 0;
        // The id must lead back to this same element. On failure the archive already holds the
        // header and earlier ids, so a caller must not use it after false.
        if (id == 0 || base->GetModuleElementList().Find(id) != element) return false;
        if (!IsCopyableElementKind(element->GetKind())) copyable = false;
        archive.WriteULong(id);
    }
    return archive.HasData();
}

bool ReadModuleElementPayload(TransferArchive& archive, ObjectBase& source, std::vector<ModuleElement*>& elements) {
    elements.clear();
    const uint32_t count = archive.GetULong();
    archive.GetLong();   // the source module: not needed
    // The count is checked before the loop relies on it: at 4 bytes an id, a count of 3 needs 12
    // bytes.
    if (!archive.IsOk() || count == 0 || !archive.CanHold(count, 4)) return false;
    std::vector<ModuleElement*> found;
    std::unordered_set<uint32_t> seen;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = archive.GetULong();
        ModuleElement* element = source.GetModuleElementList().Find(id);
        // For the ids 5, 9, 5 the third insert reports a duplicate and the whole payload is
        // refused.
        if (!archive.IsOk() || !element || !element->GetModule() || !seen.insert(id).second) return false;
        found.push_back(element);
    }
    // A payload is padded with zeros to its transfer's size; anything else
    // after the ids is damage.
    std::vector<uint8_t> rest(static_cast<size_t>(archive.Remaining()));
    if (!rest.empty() && !archive.ReadBytes(rest.data(), static_cast<uint32_t>(rest.size()))) return false;
    for (uint8_t byte : rest)
        if (byte != 0) return false;
    // Handed over only after the padding check, so the caller's list stays empty on every false
    // return.
    elements = std::move(found);
    return true;
}

bool AcceptModuleElementDrop(bool hasFormat, const ModuleElementDragRecord& record, const ObjectBase* target,
                             uint16_t action) {
    if (!hasFormat || !record.base || !target) return false;
    if (action == DROP_COPY && !record.copyable) return false;
    // Moving a class within its own object base passes, while the same move into another base is
    // refused because a class is not copyable.
    return record.base == target || record.copyable;
}

bool AcceptModuleElementDrop(const ObjectBase* target, uint16_t action) {
    const uint32_t format = GetModuleElementFormat();
    const bool hasFormat = format != 0 && DragServer::HasFormat(0, format);
    return AcceptModuleElementDrop(hasFormat, GetModuleElementDragRecord(), target, action);
}
