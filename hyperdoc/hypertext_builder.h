// The hypertext documentation of an object base: a help document with a
// contents topic, the lists of classes and datatypes, one page per class (its
// members as declarations, popup topics for its comments and subclasses, one
// topic per method) and one page per datatype, written as a WinHelp project
// or as HTML pages.
//
// Comment texts of the model become paragraphs with a small markup: a line
// "$Heading$" is a heading, "%h%text%address%" an HTML link, "%w%text%id%" a
// WinHelp link and "%i%text%name%" a link to a class, a datatype or a method
// ("Class::method") of the object base.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "foundation/stringi.h"
#include "hyperdoc/help_document.h"
#include "platform/tools/string.h"

class Datatype;
class ModelClass;
class ObjectBase;
class Slot;
class Window;

// What the builder needs of the documentation job that runs it.
class HypertextJob {
public:
    virtual ~HypertextJob() = default;
    // Whether the job's class choice documents the class.
    virtual bool IsClassIncluded(const ModelClass& cls) = 0;
    // The window messages of the commands belong to (none: the application window).
    virtual Window* GetMessageParent() = 0;
};

class HypertextBuilder {
public:
    // Items waiting to be moved, in order, into a paragraph.
    using ItemQueue = std::deque<std::unique_ptr<HelpItem>>;

    HypertextBuilder(ObjectBase& base, HypertextJob& job);
    ~HypertextBuilder();
    HypertextBuilder(const HypertextBuilder&) = delete;
    HypertextBuilder& operator=(const HypertextBuilder&) = delete;

    HelpDocument& GetDocument() { return document_; }

    // The writers under a busy phase with the percentage in the status line;
    // nullptr or the writer's error text. SaveWinHelp writes the path without
    // its extension + ".rtf", ".hpj", ".bat"; SaveHtml writes the pages into
    // the path's folder with the contents page under the path's file name.
    const char* SaveWinHelp(const String& path);
    const char* SaveHtml(const String& path, bool shortNames);
    void ReportProgress(int16_t percentage);

    // The construction steps, in the order the build runs them.
    void AddStyles();
    void AddContentsTopic();
    void AddClassTopics();
    void AddDatatypeTopics();
    // Fills the page topic of the class (the caller adds it to the document).
    void AddClassPage(ModelClass& cls);
    // A datatype page, added to the document and to the member browse
    // sequence (local) or the datatype browse sequence (global).
    void AddDatatypePage(Datatype& datatype, bool local);
    // The text cut into lines at CR (a LF right after a CR is dropped); each
    // line through AddCommentLine.
    void AddCommentText(HelpTopic& topic, const StringI& text, bool headings, bool prefix);
    void AddCommentLine(HelpTopic& topic, const std::string& line, bool headings, bool prefix);

    // The member listing of a class page.
    void AddMemberListing(ModelClass& cls);
    void AddMemberDeclaration(Slot& slot);
    void AddLocalDatatype(Slot& slot);
    void AddObjectStoreRelationship(Slot& slot);
    void AddElementTypeItems(Slot& slot, ItemQueue& queue);
    // The type text with the names of classes and datatypes of the object
    // base as links.
    void AddTypeText(const std::string& text, ItemQueue& queue);

    // prefix, "::" (unless the prefix already ends with it), the method's name,
    // " (", its parameters with default values, ")".
    static String MakeMethodTopicId(const Slot& method, const String& prefix);
    static String StripLeadingScope(const String& name);
    // The name the page of a class (its qualified name) or a datatype goes
    // by and links lead to; text 1132 for an element without a name.
    String PageName(const ModelClass& cls) const;
    String PageName(const Datatype& datatype) const;

private:
    // The target of a comment link of kind 'i': a class, a datatype or a
    // method topic of the object base; false when it names none.
    bool ResolveCommentTarget(const String& target, String& resolved) const;
    bool IsKnownTypeName(const std::string& name) const;
    void AddHeaderParagraph(ModelClass& cls);
    void AddClassHead(ModelClass& cls);
    void AddMethodDeclaration(Slot& slot, const String& prefixWords);
    HelpTopic& Page() { return *page_; }

    ObjectBase& base_;
    HypertextJob& job_;
    HelpDocument document_;

    // The texts read once.
    String contentsName_;
    String listOfClasses_;
    String classesKeyword_;
    String listOfDatatypes_;
    String datatypesKeyword_;
    String titleStyle_;
    String subTitleStyle_;
    String defaultStyle_;
    String codeStyle_;
    String indentedCodeStyle_;
    String unnamed_;

    // The class page being filled (or the page a datatype listing goes to).
    std::unique_ptr<HelpTopic> pageOwner_;
    HelpTopic* page_ = nullptr;
    std::unique_ptr<HelpBrowseSequence> datatypeSequence_;
    std::unique_ptr<HelpBrowseSequence> memberSequence_;
    // The current class's qualified name and "::".
    String memberPrefix_;
    bool unsortedSlots_ = false;
};

// The documentation job's commands. Each builds the document under a busy
// phase and writes it; a writer error is shown in an error box over the job's
// window. The WinHelp command asks before it replaces existing project files
// and shows the note that a project (not a help file) was made when it wrote
// one. True when the files were written.
std::unique_ptr<HypertextBuilder> BuildHelpDocument(ObjectBase& base, HypertextJob& job);
bool WriteWinHelpDocumentation(ObjectBase& base, HypertextJob& job, const String& path);
bool WriteHtmlDocumentation(ObjectBase& base, HypertextJob& job, const String& path, bool shortNames);
