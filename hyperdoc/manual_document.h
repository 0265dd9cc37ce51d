// The documentation of an object base as one RTF document that reads like a
// reference manual: a title with the object base's description and comment,
// a chapter of classes (include line, declaration head, comments, subclasses,
// every member with its declaration and comments) and a chapter of
// datatypes. The paragraphs are built in memory first, each with a style key
// of the RTF writer's manual style set, then written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/stringi.h"
#include "hyperdoc/hypertext_builder.h"
#include "platform/tools/string.h"

class Datatype;
class ModelClass;
class ObjectBase;
class RtfWriter;
class Slot;

struct ManualParagraph {
    String text;
    int32_t style = 0;
    bool newPage = false;
};

class ManualDocument {
public:
    ManualDocument(ObjectBase& base, HypertextJob& job);

    // The whole document, under a busy phase with the percentage in the status line.
    void Build();
    // False when the file could not be opened or written (an error box was shown).
    bool WriteRtf(const String& fileName);

    void AddParagraph(const String& text, int32_t style, bool newPage = false);
    // The text cut into lines at CR (a LF right after a CR is dropped); each
    // line through AddTextLine.
    void AddText(const StringI& text, int32_t style, int headingLevel);
    // "$line$" becomes a heading of the level; "%h%a%b%", "%i%a%b%" and
    // "%w%a%b%" are dropped with their texts.
    void AddTextLine(const std::string& line, int32_t style, int headingLevel);

    void AddProjectComments();
    void AddClasses();
    void AddDatatypes();
    void AddClassPage(ModelClass& cls);
    void AddMembers(ModelClass& cls);
    void AddMember(Slot& slot, const String& access);
    void AddDatatype(Datatype& datatype);
    void AddLocalDatatype(Slot& slot);
    // The element type of a member held in a container class.
    std::string GetElementType(Slot& slot) const;

    const std::vector<ManualParagraph>& GetParagraphs() const { return paragraphs_; }

private:
    // The style a key is written with: the key, or for the description and
    // comment keys that the writer's style set lacks, the set's own ones.
    static int32_t WrittenStyle(const RtfWriter& writer, int32_t key);

    ObjectBase& base_;
    HypertextJob& job_;
    std::vector<ManualParagraph> paragraphs_;
};

// The "Manual Style" command: the document built and written to the file.
bool WriteManualDocumentation(ObjectBase& base, HypertextJob& job, const String& fileName);
