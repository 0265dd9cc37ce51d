// Generated code read back: a rich object base is generated, the files are
// imported into a fresh object base, and that one generates the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "codegen/module_generation.h"
#include "cpptext/cpp_scanner.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "tests/codegen/rich_model.h"

namespace {

namespace fs = std::filesystem;
using testcodegen::Framework;

// One set of switches for a run of the test. The name ends up as the suffix of the test's name,
// where gtest takes just letters, digits and underscores and wants no two alike.
struct Variant {
    const char* name;
    Framework framework;
    bool poet;
    bool objectStore;
};

class RoundTripTest : public testcodegen::RichModelTest, public ::testing::WithParamInterface<Variant> {
protected:
    // The macro table is static state of CppScanner, so whatever an earlier test left there is
    // thrown out before the macros of these settings are read.
    RoundTripTest() {
        CppScanner::InitTables();
        CppScanner::DeleteMacros();
        CppScanner::ReadMacros(app.GetSystemSettings());
        InitParserTexts();
        InstallSourceImport();
    }
    ~RoundTripTest() override { CppScanner::DeleteMacros(); }

    // Every module file of the object base, generated: path -> bytes.
    std::map<std::string, std::string> GenerateAll(ObjectBase& from) {
        // The bytes are kept in memory because the second object base generates to the same paths
        // and so replaces the files of the first.
        std::map<std::string, std::string> files;
        for (Module* module : from.GetModuleList().Items<Module>()) {
            // Both runs leave out library and empty modules by the same test, so a library module
            // copied into the fresh base does not upset the file count.
            if (module->IsLibrary() || module->IsEmpty()) continue;
            EXPECT_TRUE(GenerateModule(*module, false)) << module->GetName().GetStr();
            const std::string path = module->GetFullPath().GetStr();
            files[path] = testsupport::ReadFileBytes(path);
        }
        return files;
    }

    // Carries over the settings that shape the generated text. A setting that influences
    // generation but is not copied here would show up as a byte difference the import did not
    // cause.
    void SameOptions(ObjectBase& to, ObjectBase& from) {
        // The directory goes along so that both runs arrive at the same full paths, which are the
        // keys the files are compared by.
        to.SetDirectory(from.GetDirectory().GetStr());
        to.SetFileName(from.GetFileName().GetStr());
        to.SetIncludeForReferences(from.GetIncludeForReferences());
        to.SetSmartIncludes(from.GetSmartIncludes());
        to.SetReplaceCommentVariables(from.GetReplaceCommentVariables());
        to.SetMfcSupport(from.HasMfcSupport());
        to.SetOwlSupport(from.HasOwlSupport());
        to.SetPoetSupport(from.HasPoetSupport());
        to.SetObjectStoreSupport(from.HasObjectStoreSupport());
    }

    // Persistent classes with transient, depend and ondemand members.
    void BuildPoetClasses() {
        ModelClass* document = NewClass("Document");
        document->SetPersistence(1);
        ModelClass* page = NewClass("Page");
        page->SetPersistence(2);
        Slot* title = NewSlot(document, SlotCharPointer, "title");
        title->SetTransient(true);
        // Here on-demand meets depend, and in 'pages' it meets a cardinality, so the modifiers are
        // also read back in combination.
        Slot* owner = NewSlot(document, SlotReference, "owner");
        owner->SetValueClass(page);
        owner->SetOnDemand(true);
        owner->SetDepend(true);
        Slot* pages = NewSlot(document, SlotReference, "pages");
        pages->SetValueClass(page);
        pages->SetOnDemand(true);
        pages->SetMaxCardinality("l");
    }
    // An inverse relationship pair and an indexable member.
    void BuildObjectStoreClasses() {
        ModelClass* person = NewClass("Person");
        ModelClass* company = NewClass("Company");
        NewSlot(person, SlotInteger, "age")->SetIndexable(true);
        Slot* employer = NewSlot(person, SlotReference, "employer");
        employer->SetValueClass(company);
        Slot* staff = NewSlot(company, SlotReference, "staff");
        staff->SetValueClass(person);
        staff->SetMaxCardinality("m");
        // The pair is linked from both ends, so that either slot leads to the other.
        employer->SetInverseSlot(staff);
        staff->SetInverseSlot(employer);
    }

    // What no generated file holds: the class library (its modules and
    // classes) and the container classes' include module.
    void CopyLibrary(ObjectBase& to, ObjectBase& from) {
        // Modules are copied before classes, because the class loop looks up its header modules by
        // name in the target.
        for (Module* module : from.GetModuleList().Items<Module>()) {
            // The default module is skipped since the target brings its own, which also serves as
            // the parent of the copies.
            if (!module->IsLibrary() || module->IsDefault()) continue;
            auto* copy = new Module(*to.GetDefaultModule(), module->GetName());
            copy->SetFileName(module->GetFileName().GetStr());
            copy->SetLibrary(true);
            copy->SetHeader(module->IsHeader());
            copy->SetIncludeBlockerName(module->GetIncludeBlockerSetting().GetStr());
        }
        for (ModelClass* cls : from.GetClassList().Items<ModelClass>()) {
            if (!cls->IsLibraryClass()) continue;
            auto* copy = new ModelClass(&to);
            copy->SetName(cls->GetName().GetStr());
            copy->SetClassType(to.GetDefaultClassType());
            copy->SetLibraryClass(true);
            copy->SetComment("");
            copy->SetImplementationComment("");
            // The copy needs the target's module, not the pointer held by the source, hence the
            // lookup by name. A library class without a header module is not moved.
            if (Module* module = cls->GetHeaderModule(false)) copy->MoveDeclaration(to.FindModule(module->GetName().GetStr()));
            to.GetClassList().Append(copy);
        }
        for (ContainerClass* container : to.GetContainerClassList().Items<ContainerClass>()) {
            container->SetHasIncludeModule(true);
            // 'library' belongs to the source object base, so its counterpart is found by name
            // here too. The class library modules must already be copied.
            container->SetIncludeModule(to.FindModule(library->GetName().GetStr()));
        }
    }

    // Headers first, then sources.
    static std::vector<String> ImportOrder(const std::map<std::string, std::string>& files) {
        std::vector<String> list;
        // The map is sorted by path, so HeadersFirst is given the list in the same order on each
        // run.
        for (const auto& [path, bytes] : files) list.push_back(String(path));
        return HeadersFirst(list);
    }
};

// Shows where two texts part, with up to 80 bytes before that point and 200 bytes in total from
// each. A difference at byte 100 starts both excerpts at byte 20; one at byte 50 starts them at 0.
// If one text is the beginning of the other, the position is the shorter length, which is still a
// valid start for substr in both.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The comparison comes first because the subtraction is unsigned and would wrap for a position
    // below 80.
    const size_t from = at > 80 ? at - 80 : 0;
    return "at byte " + std::to_string(at) + "\n--- first:\n" + a.substr(from, 200) + "\n--- second:\n" +
           b.substr(from, 200);
}

TEST_P(RoundTripTest, GeneratedFilesImportAndGenerateByteForByte) {
    const Variant& variant = GetParam();
    base.SetPoetSupport(variant.poet);
    base.SetObjectStoreSupport(variant.objectStore);
    BuildRichModel(variant.framework);
    if (variant.poet) BuildPoetClasses();
    if (variant.objectStore) BuildObjectStoreClasses();
    // The class library's own include guard, which an import takes over.
    library->SetIncludeBlockerName("ZUB_TEST_FRAMEWORKS_H");
    const std::map<std::string, std::string> first = GenerateAll(base);
    // Without any files the comparing loop below would have nothing to check and the test would
    // pass for no reason.
    ASSERT_FALSE(first.empty());

    ObjectBase fresh;
    SameOptions(fresh, base);
    CopyLibrary(fresh, base);
    fresh.importMode = SelectedOnly;
    // The import reads what the first run left on disk, so it has to come before the second
    // GenerateAll.
    ImportFiles(fresh, ImportOrder(first), nullptr);
    // The library classes made above stand where the original has them.
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        // Moving each class to the end in the order of 'base' leaves the shared classes in that
        // order. With A, B, C in 'base' and C, A, B in 'fresh', the steps give C, B, A, then C, A,
        // B, then A, B, C. The loop walks the list of 'base', so changing the other list does not
        // disturb it.
        ModelClass* other = fresh.FindClass(cls->GetQualifiedNameText());
        if (other && fresh.GetClassList().Remove(other)) fresh.GetClassList().Append(other);
    }

    const std::map<std::string, std::string> second = GenerateAll(fresh);
    // Equal sizes together with the lookup of each path below prove that both runs wrote the same
    // set of files, with none extra.
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [path, bytes] : first) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(second.count(path));
        EXPECT_EQ(second.at(path), bytes) << FirstDifference(bytes, second.at(path));
    }

    // The models agree in what the files hold.
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        // Library classes were put there by CopyLibrary, so comparing them would say nothing about
        // the import.
        if (cls->IsLibraryClass()) continue;
        SCOPED_TRACE(cls->GetQualifiedNameText());
        ModelClass* other = fresh.FindClass(cls->GetQualifiedNameText());
        ASSERT_NE(other, nullptr);
        // Texts with template variables are in the files as expanded.
        if (!std::strstr(cls->GetComment().GetStr(), "@@")) {
            EXPECT_STREQ(other->GetComment().GetStr(), cls->GetComment().GetStr());
        }
        // Must be fatal: the loop reads both slot lists by the same index, which counts from 1.
        ASSERT_EQ(other->GetSlotList().GetCount(), cls->GetSlotList().GetCount());
        for (int32_t i = 1; i <= cls->GetSlotList().GetCount(); ++i) {
            auto* a = static_cast<Slot*>(cls->GetSlotList().GetObject(i));
            auto* b = static_cast<Slot*>(other->GetSlotList().GetObject(i));
            // A method slot named after a framework macro ('DECLARE_DYNCREATE')
            // is read back as the raw member the macro call is.
            if (a->GetKind() == SlotMethod && b->GetKind() == SlotUserEntry &&
                CppScanner::FindMacro(String(a->GetName().GetStr()))) {
                // Finding the name at position 0 means the text starts with it; the arguments of
                // the macro call may follow. Kind, name and body differ by design here, so the
                // remaining checks are skipped.
                EXPECT_EQ(std::string(b->GetUserEntryText().GetStr()).rfind(a->GetName().GetStr(), 0), 0u);
                continue;
            }
            // Markers, comments, preprocessor lines and includes are named
            // "unnamed" by the import; their names are written nowhere.
            if (a->GetKind() < SlotAfxMsgBegin || a->GetKind() > SlotUserEntry) {
                EXPECT_STREQ(b->GetName().GetStr(), a->GetName().GetStr());
            }
            EXPECT_EQ(b->GetKind(), a->GetKind()) << a->GetName().GetStr();
            EXPECT_STREQ(b->GetBody().GetStr(), a->GetBody().GetStr()) << a->GetName().GetStr();
            EXPECT_STREQ(b->GetMaxCardinality().GetStr(), a->GetMaxCardinality().GetStr()) << a->GetName().GetStr();
            EXPECT_EQ(b->IsStatic(), a->IsStatic()) << a->GetName().GetStr();
            EXPECT_EQ(b->IsConst(), a->IsConst()) << a->GetName().GetStr();
        }
    }
}

// Each framework runs once without database support and once with it: Mfc with Poet, Owl with
// ObjectStore.
INSTANTIATE_TEST_SUITE_P(Variants, RoundTripTest,
                         ::testing::Values(Variant{"Mfc", Framework::Mfc, false, false},
                                           Variant{"Owl", Framework::Owl, false, false},
                                           Variant{"Poet", Framework::Mfc, true, false},
                                           Variant{"ObjectStore", Framework::Owl, false, true}),
                         [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

}  // namespace
