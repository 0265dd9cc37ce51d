// Object bases of many classes for the benchmarks, built through the model's
// own operations, and a private working directory.
//
// Each class has its own header module and a reference or member slot naming
// another class; every twentieth class has a method defined in a source module
// that twenty classes share, and every sixteenth derives from the first class.
// Inheritance links and slots come with their relationships. Class names are
// generated in sorted order.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"

namespace benchsupport {

// A private directory, removed with everything in it at the end.
class WorkDir {
public:
    explicit WorkDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path(),
                     const char* prefix = "zubbench-") {
        std::random_device rd;
        do path_ = parent / (prefix + std::to_string(rd()));
        while (!std::filesystem::create_directory(path_));
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string Str() const { return path_.string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The file counts modules, classes, slots, links and relationships in 16 bits
// (at most 32767 each), hence one slot for most classes, shared source
// modules and few links.
inline void BuildClasses(ObjectBase* base, int count) {
    base->SetBackupFiles(false);
    std::vector<ModelClass*> classes;
    classes.reserve(static_cast<size_t>(count));
    Module* source = nullptr;
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "Class%06d", i);
        auto* cls = new ModelClass(base);
        cls->SetName(StringI(name));   // makes the class's header module
        base->GetClassList().Append(cls);
        if (i % 20 == 0) source = cls->GetSourceModule(true);
        else cls->SetSourceModule(source);
        if (i > 0 && i % 16 == 0) base->AddInheritance(classes[0], cls, false, AccessPublic, "", 0);
        classes.push_back(cls);

        auto* slot = new Slot(cls);
        if (i % 2 == 0) {
            slot->SetName(StringI("next"));
            slot->SetKind(SlotReference);
            slot->SetValueClass(classes[static_cast<size_t>((i * 7919L) % (i + 1))]);
        } else {
            slot->SetName(StringI("part"));
            slot->SetKind(SlotMemberClass);
            slot->SetValueClass(classes[static_cast<size_t>(i / 2)]);
        }
        base->AddSlotRelationship(cls, slot, nullptr);
        if (i % 20 == 0) {
            auto* run = new Slot(cls);
            run->SetName(StringI("Run"));
            run->SetKind(SlotMethod);
            run->SetReturnType("int");
            run->SetParameters("int times");
            run->SetBody("return times;");
            run->SetDefinitionModule(source);
        }
    }
}

}  // namespace benchsupport
