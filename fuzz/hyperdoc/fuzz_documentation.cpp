// Builds an object base from the input (names and comments of the object
// base, its classes, members, inheritance and datatypes, any bytes, empty ones
// included) and writes its documentation in every file form: the tables as
// RTF, the manual-style RTF, the WinHelp project and the HTML pages. No input
// may stop or crash the program or make a writer fail; every RTF file keeps
// its braces balanced, and every HTML page, read by libxml2's HTML parser,
// holds only the elements and attributes the HTML writer writes.
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "codegen/template_variables.h"
#include "docjob/docu_job.h"
#include "fuzz/fuzz_check.h"
#include "hyperdoc/help_document.h"
#include "hyperdoc/hypertext_builder.h"
#include "hyperdoc/manual_document.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/recording_printer.h"
#include "services/zub_app_services.h"

namespace {

// The fixture shared by all runs. The default member initializers run before the constructor body,
// so the start directory is taken before the services exist. Members die in reverse order and
// after the destructor body, so the variables go before the services.
struct Setup {
    String dir;
    // The tables' build makes the object base's folder the current one;
    // libFuzzer reads its inputs by relative names.
    std::filesystem::path startDirectory = std::filesystem::current_path();
    std::unique_ptr<ZubAppServices> app;
    std::unique_ptr<TemplateVariables> variables;
    Setup() {
        // In memory when the system offers it: every file written is synced.
        char templ[] = "/dev/shm/fuzzdoc-XXXXXX";
        // mkdtemp replaces the X's in place, hence the writable array; on success templ holds the
        // real folder name.
        if (mkdtemp(templ)) {
            dir = templ;
        } else {
            dir = MakeTempName("fuzzdoc");
            // The temporary name may already exist as a file, which would keep the folder from
            // being made.
            std::remove(dir.GetStr());
            Check(DirEntry(dir).MakeDir());
        }
        app = std::make_unique<ZubAppServices>(dir + "/zub.ini", dir + "/zubsys.ini", dir + "/users.zub");
        app->OpenTextLibraries();
        variables = std::make_unique<TemplateVariables>();
        SetTemplateVariables(variables.get());
    }
    ~Setup() {
        // The global pointer is cleared first: the object it points to is freed only after this
        // body ends.
        SetTemplateVariables(nullptr);
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir.GetStr(), ignored);
    }
};

// Built on the first call and kept for the whole process, so files written by one run are still in
// the folder during the next.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The input read as small numbers and texts; past its end every number is 0
// and every text empty.
class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), n_(size) {}
    unsigned Byte() {
        if (n_ == 0) return 0;
        --n_;
        return *p_++;
    }
    // Reads a length, then that many bytes. A first byte below 0xF0 is the length itself; from
    // 0xF0 on a second byte follows: 0xF2 0x10 gives 2 * 256 + 16 = 528, and 0xFF 0xFF gives the
    // maximum, 4095.
    std::string Text() {
        size_t length = Byte();
        if (length >= 0xF0) length = (length - 0xF0) * 256 + Byte();   // up to 4 KB
        // A length beyond the input is cut to what is left, so the last text may be shorter than
        // announced.
        if (length > n_) length = n_;
        std::string text(reinterpret_cast<const char*>(p_), length);
        // The full length is consumed even if a NUL shortens the text, so the next field starts
        // behind these bytes.
        p_ += length;
        n_ -= length;
        // The model keeps texts up to their first NUL.
        return text.substr(0, text.find('\0'));
    }

private:
    const uint8_t* p_;
    size_t n_;
};

// Lets the writers run unattended: no class is filtered out, and there is no window to serve as
// parent for messages.
class AllClassesJob : public HypertextJob {
public:
    bool IsClassIncluded(const ModelClass&) override { return true; }
    Window* GetMessageParent() override { return nullptr; }
};

// An input byte modulo the table's size picks the kind, so adding or reordering entries changes
// what existing inputs build.
const uint32_t kSlotKinds[] = {SlotInteger, SlotCharPointer, SlotReference, SlotMemberClass, SlotMethod,
                               SlotUserDefined, SlotDatatype, SlotNestedClass, SlotComment, SlotPreprocessor};

// Fills the object base in a fixed order: its texts, the classes with their inheritance, the
// members, then the datatypes. The order of the reads is the input format; moving one shifts the
// meaning of all bytes after it. Once the input is used up, counts read as 0 and the loops end.
void BuildModel(ObjectBase& base, Input& in) {
    base.SetName(in.Text().c_str());
    base.SetDescription(in.Text().c_str());
    base.SetComment(in.Text().c_str());
    std::vector<ModelClass*> classes;
    const unsigned classCount = in.Byte() % 8;
    for (unsigned i = 0; i < classCount; ++i) {
        auto* cls = new ModelClass(&base);
        cls->SetName(in.Text().c_str());
        cls->SetComment(in.Text().c_str());
        cls->SetImplementationComment(in.Text().c_str());
        // Bits 1, 2 and 4 choose template, modifier and library class; 8 asks for a superclass and
        // 16 is handed to both link calls. A value of 0x18 thus asks for a superclass with that
        // last flag set. The higher bits are ignored.
        const unsigned flags = in.Byte();
        if (flags & 1) {
            cls->SetTemplate(true);
            cls->SetTemplateParameters(in.Text().c_str());
        }
        if (flags & 2) cls->SetModifier(in.Text().c_str());
        cls->SetLibraryClass(flags & 4);
        base.GetClassList().Append(cls);
        // Superclasses come before their subclasses.
        if ((flags & 8) && !classes.empty()) {
            // The class itself joins the vector only at the end of its turn, so the choice falls
            // on an earlier one and inheritance cannot form a cycle.
            ModelClass* super = classes[in.Byte() % classes.size()];
            const StringI arguments(in.Text().c_str());
            cls->AddSuperclass(super, flags & 16, int32_t(in.Byte() % 3), arguments);
            // The link is entered on both sides, with the same flag and arguments.
            super->AddSubclassLink(cls, flags & 16, int32_t(in.Byte() % 3), arguments);
        }
        classes.push_back(cls);
    }
    // Members wait until all classes exist, so a reference can name a later class or its own.
    for (ModelClass* cls : classes) {
        const unsigned slotCount = in.Byte() % 6;
        for (unsigned s = 0; s < slotCount; ++s) {
            const uint32_t kind = kSlotKinds[in.Byte() % (sizeof kSlotKinds / sizeof kSlotKinds[0])];
            auto* slot = new Slot(cls);
            slot->SetKind(kind);
            slot->SetName(in.Text().c_str());
            slot->SetAccess(in.Byte() % 3);
            slot->SetComment(in.Text().c_str());
            slot->SetImplementationComment(in.Text().c_str());
            switch (kind) {
            case SlotReference:
            // The modulo cannot divide by zero: inside this loop the vector has at least one
            // class.
            case SlotMemberClass: slot->SetValueClass(classes[in.Byte() % classes.size()]); break;
            case SlotMethod:
                slot->SetReturnType(in.Text().c_str());
                slot->SetParameters(in.Text().c_str());
                slot->SetConst(in.Byte() & 1);
                break;
            case SlotUserDefined: slot->SetUserTypeText(in.Text().c_str()); break;
            case SlotPreprocessor: slot->SetPreprocessorStatement(in.Text().c_str()); break;
            case SlotDatatype:
                // Definition and element are both set whichever kind is drawn, so a typedef with
                // an element and an enumeration with a definition occur too.
                if (Datatype* local = slot->GetLocalDatatype()) {
                    local->SetKind(in.Byte() & 1 ? DatatypeTypedef : DatatypeEnumeration);
                    local->SetDefinition(in.Text().c_str());
                    local->AppendElement(in.Text().c_str());
                    local->SetComment(in.Text().c_str());
                }
                break;
            case SlotNestedClass: {
                auto* nested = new ModelClass(&base, slot);
                slot->SetNestedClass(nested);
                nested->SetName(slot->GetName());
                nested->SetComment(in.Text().c_str());
                nested->SetImplementationComment("");
                // The nested class joins the object base's list but not the local vector, which is
                // being iterated. It therefore gets no members of its own here and is not picked
                // as a value class.
                base.GetClassList().Append(nested);
                break;
            }
            default: break;
            }
        }
    }
    const unsigned datatypeCount = in.Byte() % 4;
    for (unsigned i = 0; i < datatypeCount; ++i) {
        auto* datatype = new Datatype(&base);
        datatype->SetName(in.Text().c_str());
        const bool enumeration = in.Byte() & 1;
        datatype->SetKind(enumeration ? DatatypeEnumeration : DatatypeTypedef);
        if (enumeration) {
            const unsigned elements = in.Byte() % 4;
            for (unsigned e = 0; e < elements; ++e) datatype->AppendElement(in.Text().c_str());
        } else {
            datatype->SetDefinition(in.Text().c_str());
        }
        datatype->SetComment(in.Text().c_str());
        base.GetDatatypeList().Append(datatype);
    }
}

// A file that cannot be opened aborts the run, so a writer that reports success without leaving
// its file is caught here.
std::string FileBytes(const String& path) {
    std::string bytes;
    FILE* file = OpenFile(path, "rb");
    Check(file != nullptr);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// Braces outside control symbols ("\{", "\}", "\\") open and close groups.
void CheckRtfBraces(const String& path) {
    const std::string rtf = FileBytes(path);
    // The character after a backslash is skipped, so "{\{a}" goes to depth 1, passes the escaped
    // brace and returns to 0. Checking at each closing brace also rejects "}{", whose sum would be
    // 0.
    long depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++depth;
        else if (rtf[i] == '}') Check(--depth >= 0);
    }
    Check(depth == 0);
}

// Loops over siblings and recurses into children, so the recursion is as deep as the page's
// nesting. A null node ends it; nodes other than elements are not checked by name.
void CheckHtmlNodes(xmlNode* node) {
    static const std::set<std::string> elements = {"html", "head", "title", "body", "a",
                                                   "br",   "hr",   "h1",    "h2",   "code", "blockquote"};
    static const std::set<std::string> attributes = {"href", "name"};
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            const std::string name = reinterpret_cast<const char*>(n->name);
            // Check prints only the condition's text, so the offending name is printed before it
            // aborts.
            if (!elements.count(name)) std::fprintf(stderr, "element <%s>\n", name.c_str());
            Check(elements.count(name));
            for (xmlAttr* a = n->properties; a; a = a->next) {
                const std::string attribute = reinterpret_cast<const char*>(a->name);
                if (!attributes.count(attribute)) std::fprintf(stderr, "attribute %s\n", attribute.c_str());
                Check(attributes.count(attribute));
            }
        }
        CheckHtmlNodes(n->children);
    }
}

// Read as Latin-1: every byte is a character there (Windows-1252 leaves
// five undefined), and only the structure is checked.
void CheckHtmlPage(const String& path) {
    const std::string page = FileBytes(path);
    // The parser recovers from malformed markup and builds a tree anyway; its messages are
    // silenced and network access is off.
    htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "iso-8859-1",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    Check(doc != nullptr);
    CheckHtmlNodes(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
}

}  // namespace

// Building the fixture here records the start directory before any run can change it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    Setup& setup = TheSetup();
    Input in(data, size);
    auto base = std::make_unique<ObjectBase>();
    base->SetDirectory(setup.dir.GetStr());
    base->SetFileName("fuzz.zub");
    BuildModel(*base, in);
    // The services get a plain pointer while the unique_ptr here keeps ownership, so the base must
    // be removed again before this function returns.
    setup.app->AppendObjectBase(base.get());

    RecordingPrinter printer;
    printer.SetGeometry(Size(595, 842), Point(0, 0));
    {
        DocumentationPrintJob job(nullptr, &printer, base.get());
        job.Prepare();
        job.SetTitle(job.GetTitle());
        Check(job.WriteRtfFile(setup.dir + "/tables.rtf"));
        CheckRtfBraces(setup.dir + "/tables.rtf");
    }
    // One job serves the manual and both help builds; the tables' job above is already destroyed.
    AllClassesJob job;
    {
        ManualDocument manual(*base, job);
        manual.Build();
        Check(manual.WriteRtf(setup.dir + "/manual.rtf"));
        CheckRtfBraces(setup.dir + "/manual.rtf");
    }
    {
        std::unique_ptr<HypertextBuilder> builder = BuildHelpDocument(*base, job);
        // A null result means success. The help text is written as an RTF file beside the given
        // name, and that is the one checked.
        Check(builder->SaveWinHelp(setup.dir + "/project.hlp") == nullptr);
        CheckRtfBraces(setup.dir + "/project.rtf");
    }
    {
        std::unique_ptr<HypertextBuilder> builder = BuildHelpDocument(*base, job);
        const String html = setup.dir + "/html";
        // The result is not checked because the folder remains from earlier runs. Their pages may
        // remain too, so the page list decides what is read.
        DirEntry(html).MakeDir();
        Check(builder->SaveHtml(html + "/index0.htm", true) == nullptr);
        // The page list names every page of the run.
        const std::string list = FileBytes(html + "/" + HelpDocument::PageListName());
        size_t start = 0, pages = 0;
        // Accepts LF and CRLF ends and a last line without one: "a.htm\r\nb.htm" yields both
        // names, then start moves past the end and the loop stops.
        while (start < list.size()) {
            size_t end = list.find('\n', start);
            if (end == std::string::npos) end = list.size();
            std::string name = list.substr(start, end - start);
            if (!name.empty() && name.back() == '\r') name.pop_back();
            if (!name.empty()) {
                CheckHtmlPage(html + "/" + String(name));
                ++pages;
            }
            start = end + 1;
        }
        Check(pages >= 3);   // contents, two lists
    }
    setup.app->RemoveObjectBase(base.get());
    std::filesystem::current_path(setup.startDirectory);
    return 0;
}
