/*
 * Turns a class model into the topics, links and styles of one help document and has that document
 * written as WinHelp or HTML. The Add methods fill document_: the styles, a contents topic, a list
 * and pages for classes, then the same for datatypes. Topics refer to each other by id, and the
 * HTML writer looks the ids up when it writes, so a link may be added before its topic exists.
 * While a class page is built, pageOwner_ and page_ hold it for the helper methods, and
 * AddClassTopics then hands it to the document. The save methods belong after the filling.
 */
#include "hyperdoc/hypertext_builder.h"

#include <algorithm>
#include <vector>

#include "codegen/generation_support.h"
#include "codegen/template_variables.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// String resource ids. The loaded texts are more than labels: they also serve as topic ids and
// style names, so two of them that must stay distinct in the document need distinct texts.
enum HypertextTextId : long {
    TextWinHelpPhase = 2314,
    TextHtmlPhase = 2315,
    TextImplementationComment = 2318,
    TextSpecificationComment = 2319,
    TextSubclasses = 2320,
    TextListOfClasses = 2322,
    TextContents = 2323,
    TextClassesKeyword = 2324,
    TextListOfDatatypes = 2325,
    TextDatatypesKeyword = 2326,
    TextTitleStyle = 2327,
    TextCodeStyle = 2328,
    TextIndentedCodeStyle = 2329,
    TextDefaultStyle = 2330,
    TextSubTitleStyle = 2331,
    TextUnnamed = 1132,
};

String Kw(int kind) { return String(codegen::Keyword(kind)); }

String Str(const StringI& text) { return String(std::string(text.GetStr())); }

// Orders texts as the lists do: ASCII letters folded, everything else by byte.
int CompareFolded(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // The bytes are compared unsigned, so characters above 127 sort after ASCII. As letters
        // fold to lower case, an underscore comes before them: "A_b" against "Ab" gives 95 - 98,
        // which is negative.
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        // A text that ends first differs here by its zero byte and sorts first; two equal texts
        // leave with 0 when both reach their end.
        if (x != y || x == 0) return static_cast<int>(x) - static_cast<int>(y);
    }
}

// A class without a type record counts as an ordinary class, not as an index.
bool IsIndexClass(const ModelClass& cls) {
    const ClassTypeRecord* type = cls.GetClassType();
    return type && type->GetKind() == ClassTypeIndex;
}

// Maps step i of n onto a part of the whole progress range, rounding down. With share 0.9 and
// offset 0, step 50 of 200 gives 22; with share 0.1 and offset 90, step 3 of 20 gives 91.
int BuildPercent(size_t i, size_t n, double share, int offset) {
    if (n == 0) return offset;
    return static_cast<int>(static_cast<double>(i) / static_cast<double>(n) * 100.0 * share) + offset;
}

}  // namespace

HypertextBuilder::HypertextBuilder(ObjectBase& base, HypertextJob& job)
    : base_(base),
      job_(job),
      contentsName_(LoadResString(TextContents)),
      listOfClasses_(LoadResString(TextListOfClasses)),
      classesKeyword_(LoadResString(TextClassesKeyword)),
      listOfDatatypes_(LoadResString(TextListOfDatatypes)),
      datatypesKeyword_(LoadResString(TextDatatypesKeyword)),
      titleStyle_(LoadResString(TextTitleStyle)),
      subTitleStyle_(LoadResString(TextSubTitleStyle)),
      defaultStyle_(LoadResString(TextDefaultStyle)),
      codeStyle_(LoadResString(TextCodeStyle)),
      indentedCodeStyle_(LoadResString(TextIndentedCodeStyle)),
      unnamed_(LoadResString(TextUnnamed)) {
    // The main topic is named here by id only. AddContentsTopic must add the topic with that id
    // before the document is saved, as the HTML writer returns an error when it finds no main
    // topic.
    document_.SetTitle(String(base_.GetName()));
    document_.SetMainTopic(contentsName_);
    document_.SetTitleStyle(titleStyle_);
    document_.SetDefaultStyle(defaultStyle_);
}

HypertextBuilder::~HypertextBuilder() = default;

// The result is used as topic id, as title and as link target, so every reference to a class has
// to go through this method to reach its page. Unnamed classes all share the one substitute name.
String HypertextBuilder::PageName(const ModelClass& cls) const {
    const String name = Str(cls.GetQualifiedName());
    return name.IsEmpty() ? unnamed_ : name;
}

String HypertextBuilder::PageName(const Datatype& datatype) const {
    const String name = Str(datatype.GetName());
    return name.IsEmpty() ? unnamed_ : name;
}

// ---- writing ----

void HypertextBuilder::ReportProgress(int16_t percentage) {
    // Serves both the building of topics and, through the progress link, the writing of files, so
    // the user interface gets its turn in both.
    BusyIndicator& busy = GetBusyIndicator();
    busy.Reschedule();
    busy.SetStatusText("%d %%", static_cast<int>(percentage));
}

const char* HypertextBuilder::SaveWinHelp(const String& path) {
    DirEntry entry(path);
    entry.CutExtension('.');
    const String basePath = entry.GetFull();
    BusyPhase phase(GetApplicationWindow(), LoadResString(TextWinHelpPhase));
    // The document passes the address of a long with the percentage. The link captures this
    // builder and is taken off again after the write, whether or not it failed.
    document_.SetProgressLink(Link([this](void* p) -> long {
        ReportProgress(static_cast<int16_t>(*static_cast<long*>(p)));
        return 0;
    }));
    // The error is kept until the link is removed and the phase ended, so both happen on failure
    // too.
    const char* error = document_.WriteWinHelpProject(basePath);
    document_.SetProgressLink(Link());
    phase.End();
    return error;
}

const char* HypertextBuilder::SaveHtml(const String& path, bool shortNames) {
    const DirEntry entry(path);
    const int fileSystem = FileStat::GetFileSystemKind(entry);
    // These file system kinds override the caller's choice. With short names an HTML page is
    // called by its topic number, such as 12.htm, instead of by its context id with .html.
    if (fileSystem == 1 || fileSystem == 4 || fileSystem == 5 || fileSystem == 9) shortNames = true;
    BusyPhase phase(GetApplicationWindow(), LoadResString(TextHtmlPhase));
    document_.SetProgressLink(Link([this](void* p) -> long {
        ReportProgress(static_cast<int16_t>(*static_cast<long*>(p)));
        return 0;
    }));
    // The path is split into the output folder and the main file name: the contents topic is
    // written under the name the caller chose, and the other pages go beside it.
    const char* error = document_.WriteHtml(entry.GetPath().GetFull(), entry.GetName(), shortNames);
    document_.SetProgressLink(Link());
    phase.End();
    return error;
}

// ---- styles and the fixed topics ----

void HypertextBuilder::AddStyles() {
    struct StyleRow {
        const String* name;
        int32_t html;
        int32_t family;
        const char* font;
        int32_t size;
        int32_t left;
        int32_t first;
    };
    // The names point to the builder's own strings, the same ones that topics pass to SetStyle, so
    // table and use cannot drift apart. The HTML writer reads only the tag kind of a style. In the
    // last row the negative first indent makes a hanging indent: the first line starts at 1134 -
    // 567 = 567, the following ones at 1134.
    const StyleRow rows[] = {
        {&titleStyle_, HelpStyle::Heading1, HelpStyle::Swiss, "Helv", 36, 0, 0},
        {&subTitleStyle_, HelpStyle::Heading2, HelpStyle::Swiss, "Helv", 30, 0, 0},
        {&defaultStyle_, HelpStyle::NoTags, HelpStyle::Roman, "Times", 22, 0, 0},
        {&codeStyle_, HelpStyle::Code, HelpStyle::Modern, "Courier", 20, 0, 0},
        {&indentedCodeStyle_, HelpStyle::CodeBlockQuote, HelpStyle::Modern, "Courier", 20, 1134, -567},
    };
    for (const StyleRow& row : rows) {
        auto style = std::make_unique<HelpStyle>(*row.name);
        style->htmlKind = row.html;
        style->family = row.family;
        style->fontName = row.font;
        style->fontSize = row.size;
        style->leftIndent = row.left;
        style->firstIndent = row.first;
        document_.AddStyle(std::move(style));
    }
}

void HypertextBuilder::AddContentsTopic() {
    auto topic = std::make_unique<HelpTopic>();
    topic->SetId(contentsName_);
    topic->SetTitle(String(base_.GetName()));
    // Expansion changes the text in place, so it works on a copy and the model keeps its template.
    // An empty text adds nothing, not even the line break.
    auto addExpanded = [&](const StringI& source) {
        if (source.IsEmpty()) return;
        topic->AddLineBreak(1);
        StringI text(source);
        // The object base for the expansion is set outside the call's arguments; it is cleared
        // right afterwards so that no later expansion finds this one still set.
        SetTemplateObjectBase(&base_);
        ExpandTemplate(text);
        SetTemplateObjectBase(nullptr);
        AddCommentText(*topic, text, true, false);
    };
    addExpanded(base_.GetDescription());
    topic->AddLineBreak(1);
    // The targets are the ids that AddClassTopics and AddDatatypeTopics give to their list topics,
    // so these strings must be the same in both places.
    topic->AddLinkParagraph(listOfClasses_, listOfClasses_, true);
    topic->AddLineBreak(1);
    topic->AddLinkParagraph(listOfDatatypes_, listOfDatatypes_, true);
    addExpanded(base_.GetComment());
    document_.AddTopic(std::move(topic));
}

void HypertextBuilder::AddClassTopics() {
    std::vector<ModelClass*> classes;
    for (ModelClass* cls : base_.GetClassList().Items<ModelClass>()) classes.push_back(cls);
    // Only the copied pointers are sorted, not the model's list. The stable sort keeps the model's
    // order for names that differ in case alone.
    std::stable_sort(classes.begin(), classes.end(), [](const ModelClass* a, const ModelClass* b) {
        return CompareFolded(a->GetQualifiedNameText(), b->GetQualifiedNameText()) < 0;
    });
    // Used for the list and for the pages alike, so that each listed class also gets a page.
    auto documented = [this](const ModelClass& cls) { return !cls.IsLibraryClass() && job_.IsClassIncluded(cls); };

    auto list = std::make_unique<HelpTopic>();
    list->SetId(listOfClasses_);
    list->SetTitle(listOfClasses_);
    list->AddKeyword(classesKeyword_);
    for (ModelClass* cls : classes) {
        if (!documented(*cls)) continue;
        const String name = PageName(*cls);
        list->AddLinkParagraph(name, name, true);
    }
    document_.AddTopic(std::move(list));

    // Pages are appended in the sorted order, so browsing follows the list of classes.
    auto sequence = document_.NewBrowseSequence();
    size_t i = 0;
    for (ModelClass* cls : classes) {
        ReportProgress(static_cast<int16_t>(BuildPercent(i, classes.size(), 0.9, 0)));
        // Counted before the skip, so excluded and library classes advance the percentage as well.
        // Classes take the range from 0 to 90, datatypes the rest.
        ++i;
        if (!documented(*cls)) continue;
        AddClassPage(*cls);
        // AddClassPage leaves the finished page in pageOwner_. Ownership passes to the document
        // here, and page_ is cleared so that the helpers cannot write to a page that is already
        // handed over.
        HelpTopic* page = document_.AddTopic(std::move(pageOwner_));
        page_ = nullptr;
        sequence->Append(*page);
    }
}

void HypertextBuilder::AddDatatypeTopics() {
    std::vector<Datatype*> datatypes;
    // Local datatypes are dropped before the count is taken. Library types stay in the vector and
    // are skipped in both loops below, so they still count towards the progress.
    for (Datatype* datatype : base_.GetDatatypeList().Items<Datatype>())
        if (!datatype->IsLocal()) datatypes.push_back(datatype);
    std::stable_sort(datatypes.begin(), datatypes.end(), [](const Datatype* a, const Datatype* b) {
        return CompareFolded(a->GetName().GetStr(), b->GetName().GetStr()) < 0;
    });

    auto list = std::make_unique<HelpTopic>();
    list->SetId(listOfDatatypes_);
    list->SetTitle(listOfDatatypes_);
    list->AddKeyword(datatypesKeyword_);
    for (Datatype* datatype : datatypes) {
        if (datatype->IsLibraryType()) continue;
        const String name = PageName(*datatype);
        list->AddLinkParagraph(name, name, true);
    }
    document_.AddTopic(std::move(list));

    // Kept in a member because AddDatatypePage appends to it; it is released once the last page is
    // added.
    datatypeSequence_ = document_.NewBrowseSequence();
    size_t i = 0;
    for (Datatype* datatype : datatypes) {
        ReportProgress(static_cast<int16_t>(BuildPercent(i, datatypes.size(), 0.1, 90)));
        ++i;
        if (!datatype->IsLibraryType()) AddDatatypePage(*datatype, false);
    }
    datatypeSequence_.reset();
}

// ---- pages ----

void HypertextBuilder::AddDatatypePage(Datatype& datatype, bool local) {
    auto topic = std::make_unique<HelpTopic>();
    topic->SetStyle(codeStyle_);
    const String name = PageName(datatype);
    topic->SetId(name);
    topic->SetTitle(name);
    topic->AddKeyword(name);
    // A local datatype can also be looked up by the name of the slot that owns it.
    if (local && datatype.GetOwnerSlot()) topic->AddKeyword(Str(datatype.GetOwnerSlot()->GetName()));

    if (datatype.IsTypedef()) {
        auto p = std::make_unique<HelpParagraph>();
        p->AddText(Kw(KeywordTypedef) + " ");
        // The type text arrives as a queue of separate items, which are moved one by one into the
        // paragraph between the keyword and the semicolon.
        ItemQueue queue;
        AddTypeText(datatype.GetDefinition().GetStr(), queue);
        for (auto& item : queue) p->AddItem(std::move(item));
        p->AddText(";");
        topic->AddParagraph(std::move(p));
    } else {
        String head = Kw(KeywordEnum);
        // An unnamed enumeration shows the keyword alone; the substitute name appears only as id,
        // title and keyword of the page.
        if (!(name == unnamed_)) head += " " + name;
        topic->AddTextParagraph(head);
        topic->AddTextParagraph("{");
        topic->SetStyle(indentedCodeStyle_);
        for (EnumerationElement* element : datatype.GetElements().Items<EnumerationElement>())
            topic->AddTextParagraph(Str(element->GetName()) + ",");
        topic->SetStyle(codeStyle_);
        topic->AddTextParagraph("};");
    }
    topic->SetStyle(defaultStyle_);
    topic->AddLineBreak(1);

    // A copy again, because the expansion writes into it. A datatype without an object base keeps
    // its comment unexpanded.
    StringI comment(datatype.GetComment());
    if (datatype.GetObjectBase()) ExpandTemplateForDatatype(comment, &datatype);
    AddCommentText(*topic, comment, true, false);

    HelpTopic* page = document_.AddTopic(std::move(topic));
    // Without a current sequence the page is still added to the document but belongs to no browse
    // order.
    HelpBrowseSequence* sequence = local ? memberSequence_.get() : datatypeSequence_.get();
    if (sequence) sequence->Append(*page);
}

void HypertextBuilder::AddHeaderParagraph(ModelClass& cls) {
    const String qualified = PageName(cls);
    auto header = std::make_unique<HelpParagraph>();
    if (Module* module = cls.GetHeaderModule(true)) {
        header->AddText("#include \"");
        header->AddText(Str(module->GetFileName()));
        header->AddText("\"");
        header->AddTab();
    }
    // Adds a link to the header paragraph and the topic it leads to as a pair; an empty comment
    // gives neither, so no link is left without a target. The id is the class's page name followed
    // by the label, which keeps the comment topics of one class apart as long as their labels
    // differ.
    auto commentTopic = [&](const StringI& source, long label) {
        if (source.IsEmpty()) return;
        const String labelText = LoadResString(label);
        const String target = qualified + labelText;
        header->AddLink(labelText, target, false);
        header->AddTab();
        auto topic = std::make_unique<HelpTopic>();
        topic->SetId(target);
        StringI text(source);
        ExpandTemplateForClass(text, &cls);
        AddCommentText(*topic, text, true, false);
        document_.AddTopic(std::move(topic));
    };
    commentTopic(cls.GetComment(), TextSpecificationComment);
    commentTopic(cls.GetImplementationComment(), TextImplementationComment);
    if (cls.GetSubclassLinks().Count() > 0) {
        const String labelText = LoadResString(TextSubclasses);
        const String target = qualified + labelText;
        header->AddLink(labelText, target, false);
        header->AddTab();
        auto topic = std::make_unique<HelpTopic>();
        topic->SetId(target);
        auto list = std::make_unique<HelpParagraph>();
        // The separator is put between text-like items when the paragraph is written, so the loop
        // adds only the links.
        list->SetCommaSeparated();
        for (InheritanceLink* link : cls.GetSubclassLinks().Items<InheritanceLink>()) {
            if (!link->GetClass()) continue;
            const String name = PageName(*link->GetClass());
            list->AddLink(name, name, true);
        }
        topic->AddParagraph(std::move(list));
        document_.AddTopic(std::move(topic));
    }
    // A class with no header module, comments or subclasses gets neither the paragraph nor the
    // line break after it.
    if (header->IsEmpty()) return;
    Page().AddParagraph(std::move(header));
    Page().AddLineBreak(1);
}

void HypertextBuilder::AddClassHead(ModelClass& cls) {
    const ClassTypeRecord* type = cls.GetClassType();
    const bool index = IsIndexClass(cls);
    String head;
    if (!index && base_.HasPoetSupport()) {
        if (cls.GetPersistence() == 1) head += "persistent ";
        else if (cls.GetPersistence() == 2) head += "_persistent ";
    }
    head += type ? Str(type->GetName()) : String("class");
    head += " ";
    if (!cls.GetModifier().IsEmpty()) head += Str(cls.GetModifier()) + " ";
    head += PageName(cls);

    auto p = std::make_unique<HelpParagraph>();
    p->AddText(head);
    bool first = true;
    for (InheritanceLink* link : cls.GetSuperclassLinks().Items<InheritanceLink>()) {
        ModelClass* super = link->GetClass();
        // The inheritance keyword stands only before the first superclass, and commas separate the
        // rest. Index classes use a plain colon and, below, skip access words and template
        // parameters.
        if (first) p->AddText(index ? String(": ") : Kw(KeywordInherits) + " ");
        else p->AddText(", ");
        first = false;
        const String superName = super ? PageName(*super) : String();
        if (index) {
            p->AddLink(superName, superName, true);
            continue;
        }
        String words;
        switch (link->GetAccess()) {
        case AccessPublic: words = Kw(KeywordPublic); break;
        case AccessProtected: words = Kw(KeywordProtected); break;
        // Any access value other than public or protected is shown as private.
        default: words = Kw(KeywordPrivate); break;
        }
        words += " ";
        if (link->IsVirtual()) words += Kw(KeywordVirtual) + " ";
        p->AddText(words);
        p->AddLink(superName, superName, true);
        // The parameters follow as plain text outside the link, whose target must stay the bare
        // page name of the superclass.
        if (!link->GetTemplateParameters().IsEmpty())
            p->AddText("< " + Str(link->GetTemplateParameters()) + " >");
    }
    Page().AddParagraph(std::move(p));
}

void HypertextBuilder::AddClassPage(ModelClass& cls) {
    const String qualified = PageName(cls);
    // The helpers called below write through Page(), so the new page has to be in place before the
    // first of them runs. It stays in pageOwner_ until the caller takes it.
    pageOwner_ = std::make_unique<HelpTopic>();
    page_ = pageOwner_.get();
    Page().SetId(qualified);
    Page().SetTitle(qualified);
    Page().AddKeyword(Str(cls.GetName()));
    // A class B nested in A is thus indexed under both B and A::B.
    if (cls.IsNested()) Page().AddKeyword(qualified);

    // Comes before the switch to the code style, so the include line and the links are not set as
    // code.
    AddHeaderParagraph(cls);
    Page().SetStyle(codeStyle_);
    if (cls.IsTemplate())
        Page().AddTextParagraph(Kw(KeywordTemplate) + " < " + Str(cls.GetTemplateParameters()) + " >");
    AddClassHead(cls);

    Page().AddTextParagraph(Kw(KeywordBeginClassbody));
    Page().SetStyle(indentedCodeStyle_);
    // Set anew for each class before its members are listed; for class A::B it is "A::B::".
    memberPrefix_ = qualified + "::";
    AddMemberListing(cls);
    Page().SetStyle(codeStyle_);
    Page().AddTextParagraph(Kw(KeywordEndClassbody));
    Page().AddLineBreak(1);
}

// ---- comments ----

void HypertextBuilder::AddCommentText(HelpTopic& topic, const StringI& text, bool headings, bool prefix) {
    // Lines end at CR, with an LF directly after it taken as part of the same break; a lone LF
    // does not split. "a", CR LF, CR LF, "b" gives the three lines "a", empty and "b". A break at
    // the very end adds no further line, and an empty text adds no paragraph.
    const std::string source = text.GetStr();
    size_t start = 0;
    while (start < source.size()) {
        const size_t cr = source.find('\r', start);
        if (cr == std::string::npos) {
            AddCommentLine(topic, source.substr(start), headings, prefix);
            break;
        }
        AddCommentLine(topic, source.substr(start, cr - start), headings, prefix);
        start = cr + 1;
        if (start < source.size() && source[start] == '\n') ++start;
    }
}

bool HypertextBuilder::ResolveCommentTarget(const String& target, String& resolved) const {
    const std::string name = target.Std();
    // Classes and datatypes are tried before methods, and their name is used as the topic id
    // unchanged. A method needs an id built from its owner's page name. When nothing matches,
    // resolved is left as it was.
    if (base_.FindClass(name.c_str()) || base_.FindDatatype(name.c_str())) {
        resolved = target;
        return true;
    }
    Slot* method = base_.FindQualifiedMethod(name.c_str());
    if (method && method->GetOwnerClass()) {
        resolved = MakeMethodTopicId(*method, PageName(*method->GetOwnerClass()));
        return true;
    }
    return false;
}

void HypertextBuilder::AddCommentLine(HelpTopic& topic, const std::string& source, bool headings, bool prefix) {
    auto p = std::make_unique<HelpParagraph>();
    if (prefix) p->AddText("// ");

    std::string line = source;
    bool heading = false;
    String remembered;
    // A line such as "$Usage$" becomes the heading "Usage". The length check keeps a single "$"
    // from counting as both its first and its last character.
    if (headings && line.size() >= 2 && line.front() == '$' && line.back() == '$') {
        line = line.substr(1, line.size() - 2);
        heading = true;
        // The style in force is put back after the paragraph is added; an empty one means that the
        // default style is set instead.
        remembered = topic.GetStyle();
        topic.SetStyle(subTitleStyle_);
    }

    std::vector<std::string> tokens;
    // Splitting at each percent sign gives one token more than there are signs. An empty line
    // gives no tokens, so its paragraph holds at most the comment prefix.
    if (!line.empty()) {
        size_t start = 0;
        for (;;) {
            const size_t at = line.find('%', start);
            tokens.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
    }
    // r counts the tokens left and j is the current one, so their sum stays the number of tokens.
    // "See %i%the base%Shape% now" gives five tokens: "See " is plain, "i" takes "the base" as
    // text and "Shape" as target, and " now" follows without a percent sign.
    size_t r = tokens.size();
    size_t j = 0;
    bool afterPlain = false;
    while (r > 0) {
        const std::string& token = tokens[j];
        const char c = token.empty() ? '\0' : String::LowerChar(token[0]);
        std::unique_ptr<HelpItem> link;
        // Four tokens must be left: the letter, the text, the target and whatever follows the
        // closing percent sign, even if that is empty. Otherwise the marker is incomplete and
        // stays text. The letter may be in either case.
        if (r >= 4 && token.size() == 1 && (c == 'h' || c == 'i' || c == 'w')) {
            const String text(tokens[j + 1]);
            const String target(tokens[j + 2]);
            if (c == 'h') {
                link = std::make_unique<HelpItemHtmlLink>(text, target, true);
            } else if (c == 'w') {
                link = std::make_unique<HelpItemWinHelpLink>(text, target, true);
            } else {
                String resolved;
                // An unknown target makes no link; the letter then goes through the plain branch
                // below, which puts its percent sign back.
                if (ResolveCommentTarget(target, resolved)) link = std::make_unique<HelpItemLink>(text, resolved, true);
            }
        }
        --r;
        ++j;
        if (link) {
            // Text and target were used up by the link, so they are skipped. The sign that closed
            // the marker belongs to it and is not restored before the next token.
            p->AddItem(std::move(link));
            r -= 2;
            j += 2;
            afterPlain = false;
        } else {
            // Between two plain tokens the percent sign was ordinary text, so it is restored:
            // "100% sure" comes out unchanged, and in "50%" the empty last token yields the "%".
            const std::string text = afterPlain ? "%" + token : token;
            if (!text.empty()) p->AddText(String(text));
            afterPlain = r > 0;
        }
    }
    topic.AddParagraph(std::move(p));
    if (heading) topic.SetStyle(remembered.IsEmpty() ? defaultStyle_ : remembered);
}
