// A small help document as the documentation builder makes them: its five
// styles, a contents topic, a class list, two class pages in a browse
// sequence, links, keywords and the markup of every item kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hyperdoc/help_document.h"

namespace hyperdoctest {

inline void AddStyle(HelpDocument& doc, const char* name, int html, int family, const char* font, int size,
                     int left, int first) {
    auto s = std::make_unique<HelpStyle>(name);
    s->htmlKind = html;
    s->family = family;
    s->fontName = font;
    s->fontSize = size;
    s->leftIndent = left;
    s->firstIndent = first;
    doc.AddStyle(std::move(s));
}

inline void AddBuilderStyles(HelpDocument& doc) {
    AddStyle(doc, "Title Style", 4, 2, "Helv", 36, 0, 0);
    AddStyle(doc, "Sub Title Style", 5, 2, "Helv", 30, 0, 0);
    AddStyle(doc, "Default Style", 0, 1, "Times", 22, 0, 0);
    AddStyle(doc, "Code Style", 2, 3, "Courier", 20, 0, 0);
    AddStyle(doc, "Indented Code Style", 3, 3, "Courier", 20, 1134, -567);
}

inline void SetUpDocument(HelpDocument& doc) {
    doc.SetTitle("Demo & <Base>");
    doc.SetMainTopic("Contents");
    doc.SetTitleStyle("Title Style");
    doc.SetDefaultStyle("Default Style");
}

// Topics (context ids): Contents, ListAOfAClasses, Foo, BarcTe.
inline void BuildDemo(HelpDocument& doc) {
    AddBuilderStyles(doc);
    SetUpDocument(doc);

    auto contents = std::make_unique<HelpTopic>();
    contents->SetId("Contents");
    contents->SetTitle("Contents");
    contents->AddLinkParagraph("List Of Classes", "List Of Classes", true);
    doc.AddTopic(std::move(contents));

    auto list = std::make_unique<HelpTopic>();
    list->SetId("List Of Classes");
    list->SetTitle("List Of Classes");
    list->AddKeyword("Classes");
    auto p = std::make_unique<HelpParagraph>();
    p->SetCommaSeparated();
    p->AddLink("Bar<T>", "Bar<T>", true);
    p->AddLink("Foo", "Foo", true);
    list->AddParagraph(std::move(p));
    list->SetStyle("Code Style");
    list->AddTextParagraph("int x;");
    doc.AddTopic(std::move(list));

    auto foo = std::make_unique<HelpTopic>();
    foo->SetId("Foo");
    foo->SetTitle("Foo");
    foo->AddKeyword("Classes");
    foo->AddKeyword("Foo");
    p = std::make_unique<HelpParagraph>();
    p->AddText("A {brace} \\ class");
    p->AddTab();
    p->AddText("end");
    foo->AddParagraph(std::move(p));
    foo->AddLineBreak(1);
    p = std::make_unique<HelpParagraph>();
    p->SetCommaSeparated();
    p->AddLink("Foo", "Foo", true);          // itself: plain text
    p->AddLink("none", "Nothing", true);     // no such topic: plain text
    p->AddLink("Bar", "Bar<T>", false);      // popup
    foo->AddParagraph(std::move(p));
    foo->SetStyle("Code Style");
    foo->AddTextParagraph("x < y");
    doc.AddTopic(std::move(foo));

    auto bar = std::make_unique<HelpTopic>();
    bar->SetId("Bar<T>");
    bar->SetTitle("Bar<T>");
    bar->SetAltTitle("Bar<T> & co");
    bar->AddKeyword("Bar<T>");
    p = std::make_unique<HelpParagraph>();
    p->AddItem(std::make_unique<HelpItemWinHelpLink>("help", "!Macro(x)", true));
    p->AddItem(std::make_unique<HelpItemHtmlLink>("site", "http://example.com/?a=1&b=2", true));
    bar->AddParagraph(std::move(p));
    doc.AddTopic(std::move(bar));

    auto classes = doc.NewBrowseSequence();
    classes->Append(doc, "Foo");
    classes->Append(doc, "Bar<T>");
}

// Names made of the characters that HTML, RTF and paths treat specially.
inline const std::vector<std::string> kHostileNames = {
    "a<b", "R&D", "say \"hi\"", "back\\slash", "{brace}", "../up", "a/b", "..", "/", "x>y", "caf\xE9",
};

// A contents topic linking to one class page per hostile name; the pages are
// in one browse sequence, share a keyword and link to the next one.
inline void BuildHostile(HelpDocument& doc) {
    AddBuilderStyles(doc);
    SetUpDocument(doc);
    auto contents = std::make_unique<HelpTopic>();
    contents->SetId("Contents");
    contents->SetTitle("Contents");
    for (const std::string& name : kHostileNames) contents->AddLinkParagraph(name, name, true);
    auto web = std::make_unique<HelpParagraph>();
    web->AddItem(std::make_unique<HelpItemHtmlLink>("web & co", "http://example.com/?q=\"<x>\"&r=1", true));
    contents->AddParagraph(std::move(web));
    doc.AddTopic(std::move(contents));

    auto sequence = doc.NewBrowseSequence();
    for (size_t i = 0; i < kHostileNames.size(); ++i) {
        const std::string& name = kHostileNames[i];
        auto t = std::make_unique<HelpTopic>();
        t->SetId(name);
        t->SetTitle(name);
        t->AddKeyword(name);
        t->AddKeyword("shared");
        t->SetStyle("Code Style");
        t->AddTextParagraph("class " + name + " {};");
        const std::string& other = kHostileNames[(i + 1) % kHostileNames.size()];
        t->AddLinkParagraph("see " + other, other, true);
        doc.AddTopic(std::move(t));
        sequence->Append(doc, name);
    }
}

// LF line ends as the files hold them: CR LF.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace hyperdoctest
