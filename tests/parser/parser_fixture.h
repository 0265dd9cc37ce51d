// An object base with the import installed, and helpers that parse a text
// into a module and look at what it made.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "codegen/module_generation.h"
#include "cpptext/cpp_scanner.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "parser/source_parser.h"
#include "tests/model/object_base_fixture.h"

namespace testparser {

class ParserTest : public testmodel::ObjectBaseFixture {
protected:
    ParserTest() {
        CppScanner::InitTables();
        CppScanner::DeleteMacros();
        CppScanner::ReadMacros(app.GetSystemSettings());
        InitParserTexts();
        InstallSourceImport();
        base.SetDirectory(dir.Str().c_str());
        base.SetFileName("test.zub");
    }
    ~ParserTest() override { CppScanner::DeleteMacros(); }

    // A module of that name and file (made when missing).
    Module* ModuleNamed(const char* name, const char* file) {
        Module* module = base.FindModule(name);
        if (!module) {
            module = new Module(*base.GetDefaultModule(), StringI(name));
            module->SetFileName(file);
        }
        return module;
    }
    // Parses the text into the module "m" (file "m.h").
    Module* Parse(const std::string& text, const char* file = "m.h") {
        Module* module = ModuleNamed("m", file);
        ParseText(base, module, text.c_str());
        return module;
    }
    ModelClass* Class(const char* name) { return base.FindClass(name); }
    Slot* SlotOf(ModelClass* cls, const char* name) {
        if (!cls) return nullptr;
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            if (std::strcmp(slot->GetName().GetStr(), name) == 0) return slot;
        return nullptr;
    }
    // The slots of the class as "name:kind" texts, in order.
    std::vector<std::string> SlotNames(ModelClass* cls) {
        std::vector<std::string> names;
        if (!cls) return names;
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            names.push_back(std::string(slot->GetName().GetStr()) + ":" + std::to_string(slot->GetKind()));
        return names;
    }
    // The user entry texts of the class (kind 24).
    std::vector<std::string> RawMembers(ModelClass* cls) {
        std::vector<std::string> texts;
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            if (slot->GetKind() == SlotUserEntry) texts.push_back(slot->GetUserEntryText().GetStr());
        return texts;
    }
    // The module's elements as "kind" or "kind:text" for texts.
    std::vector<std::string> Elements(Module* module) {
        std::vector<std::string> out;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            std::string entry = std::to_string(element->GetKind());
            if (auto* user = dynamic_cast<UserEntryElement*>(element)) entry += ":" + std::string(user->GetText().GetStr());
            else if (auto* pre = dynamic_cast<PreprocessorElement*>(element)) entry += ":" + std::string(pre->GetText().GetStr());
            else if (auto* comment = dynamic_cast<CommentElement*>(element)) entry += ":" + std::string(comment->GetText().GetStr());
            out.push_back(entry);
        }
        return out;
    }
    void WriteFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        testsupport::WriteFileBytes(dir / name, text);
    }

    ObjectBase base;
};

// Generates every module of the object base that is neither a library
// module nor empty: path relative to the root -> bytes.
inline std::map<std::string, std::string> GenerateModulesBelow(ObjectBase& base, const std::filesystem::path& root) {
    std::map<std::string, std::string> generated;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        if (module->IsLibrary() || module->IsEmpty()) continue;
        EXPECT_TRUE(GenerateModule(*module, false)) << module->GetName().GetStr();
        const std::filesystem::path path = module->GetFullPath().GetStr();
        generated[std::filesystem::relative(path, root).string()] = testsupport::ReadFileBytes(path);
    }
    return generated;
}

// The text's lines (trimmed, blank ones left out) hold the wanted ones in
// their order.
inline void ExpectLinesInOrder(const std::string& text, const std::vector<std::string>& wanted) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = TrimText(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    size_t next = 0;
    for (const std::string& line : wanted) {
        while (next < lines.size() && lines[next] != line) ++next;
        EXPECT_LT(next, lines.size()) << "missing or out of order: " << line << "\n" << text;
    }
}

}  // namespace testparser
