// The hypertext documentation in memory: topics made of paragraphs of items,
// named paragraph styles, browse sequences and the keyword index. The same
// document is written as a WinHelp project (winhelp_writer.cpp) or as HTML
// pages (html_writer.cpp); the items write themselves in both forms.
//
// Writers return nullptr on success or a fixed English error text, and stop at
// the first failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hyperdoc/help_tree.h"
#include "platform/tools/link.h"
#include "platform/tools/string.h"

class FileReplaceSet;
class HelpDocument;
class HelpStyle;
class HelpTopic;
struct HelpIndexEntry;

struct HelpStyleKey { const String& operator()(const HelpStyle& s) const; };
struct HelpTopicKey { const String& operator()(const HelpTopic& t) const; };
struct HelpIndexKey { const String& operator()(const HelpIndexEntry& e) const; };

using HelpStyleTree = HelpTree<HelpStyle, HelpStyleKey, HelpKeyLess>;
using HelpTopicTree = HelpTree<HelpTopic, HelpTopicKey, HelpKeyLess>;
using HelpIndexTree = HelpTree<HelpIndexEntry, HelpIndexKey, HelpKeyLessIgnoreCase>;

// Turns a text into a help context id in place (letters and digits stay, every
// other byte becomes a letter or '_'; the length is kept) and returns a copy.
String MakeContextId(String& text);
// The context id of a text, leaving the text alone.
String ContextIdOf(const String& text);

// Kind numbers of the items; 0, 1 and 2 are the text-like kinds.
enum HelpItemKind : int {
    HelpKindText = 0,
    HelpKindJump = 1,
    HelpKindPopup = 2,
    HelpKindStyleChange = 3,
    HelpKindLineBreak = 4,
    HelpKindTab = 6,
};

class HelpItem {
public:
    explicit HelpItem(const String& text = String()) : text_(text) {}
    virtual ~HelpItem() = default;
    virtual std::unique_ptr<HelpItem> Clone() const = 0;
    virtual int GetKind() const = 0;
    virtual bool IsValid() const { return true; }
    virtual const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const = 0;
    virtual const char* emitHTML(std::string& out, HelpDocument& doc) const = 0;

    const String& GetText() const { return text_; }
    bool IsTextLike() const { return GetKind() <= HelpKindPopup; }

protected:
    String text_;
};

class HelpItemText : public HelpItem {
public:
    explicit HelpItemText(const String& text) : HelpItem(text) {}
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemText>(*this); }
    int GetKind() const override { return HelpKindText; }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;
};

// The fields the three link kinds share.
class HelpItemLinkBase : public HelpItem {
public:
    HelpItemLinkBase(const String& text, const String& target, bool jump)
        : HelpItem(text), target_(target), jump_(jump) {}
    int GetKind() const override { return jump_ ? HelpKindJump : HelpKindPopup; }
    const String& GetTarget() const { return target_; }
    bool IsJump() const { return jump_; }

protected:
    String target_;
    bool jump_;
};

// A link to the topic whose context id is the context id of the target; plain
// text when there is none or it is the topic being written.
class HelpItemLink : public HelpItemLinkBase {
public:
    using HelpItemLinkBase::HelpItemLinkBase;
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemLink>(*this); }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;
};

// A WinHelp link with the target as given (a context id or a help macro);
// nothing in HTML.
class HelpItemWinHelpLink : public HelpItemLinkBase {
public:
    using HelpItemLinkBase::HelpItemLinkBase;
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemWinHelpLink>(*this); }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;
};

// An HTML link to the target as given (an address); nothing in WinHelp.
class HelpItemHtmlLink : public HelpItemLinkBase {
public:
    using HelpItemLinkBase::HelpItemLinkBase;
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemHtmlLink>(*this); }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;
};

// Switches to the style named by the text.
class HelpItemStyleChange : public HelpItem {
public:
    explicit HelpItemStyleChange(const String& styleName) : HelpItem(styleName) {}
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemStyleChange>(*this); }
    int GetKind() const override { return HelpKindStyleChange; }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;
};

class HelpItemLineBreak : public HelpItem {
public:
    explicit HelpItemLineBreak(int32_t count = 1) : count_(count) {}
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemLineBreak>(*this); }
    int GetKind() const override { return HelpKindLineBreak; }
    int32_t GetCount() const { return count_; }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;

private:
    int32_t count_;
};

class HelpItemTab : public HelpItem {
public:
    std::unique_ptr<HelpItem> Clone() const override { return std::make_unique<HelpItemTab>(*this); }
    int GetKind() const override { return HelpKindTab; }
    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const override;
    const char* emitHTML(std::string& out, HelpDocument& doc) const override;
};

// One RTF paragraph or one HTML line of items.
class HelpParagraph {
public:
    // Appends and takes ownership; a null item is a consistency stop.
    HelpItem* AddItem(std::unique_ptr<HelpItem> item);
    void AddText(const String& text);
    void AddLink(const String& text, const String& target, bool jump);
    void AddTab();
    // ", " between consecutive text-like items.
    void SetCommaSeparated() { commaSeparated_ = true; }
    bool IsCommaSeparated() const { return commaSeparated_; }
    bool IsEmpty() const { return items_.empty(); }
    size_t GetItemCount() const { return items_.size(); }
    const HelpItem& GetItem(size_t i) const { return *items_[i]; }

    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const;
    const char* emitHTML(std::string& out, HelpDocument& doc) const;

private:
    std::vector<std::unique_ptr<HelpItem>> items_;
    bool commaSeparated_ = false;
};

// Paragraph style. Sizes in half points, indents in twips; -1 means not set.
class HelpStyle {
public:
    enum Family : int32_t { Nil = 0, Roman = 1, Swiss = 2, Modern = 3, Script = 4, Decor = 5, Tech = 6 };
    enum HtmlKind : int32_t { NoTags = 0, BlockQuote = 1, Code = 2, CodeBlockQuote = 3, Heading1 = 4, Heading2 = 5 };

    explicit HelpStyle(const String& name) : name_(name) {}

    const String& GetName() const { return name_; }
    bool IsValid() const { return !name_.IsEmpty(); }

    int32_t family = Swiss;
    int32_t htmlKind = NoTags;
    String fontName;
    int32_t fontSize = -1;
    int32_t leftIndent = -1;
    int32_t firstIndent = -1;
    // Assigned by the WinHelp writer.
    int32_t fontNumber = 0;
    int32_t styleNumber = 0;

    // "\s<n> " and the set ones of "\f<n> ", "\fs<n> ", "\li<n> ", "\fi<n> ".
    std::string GetRtfFormatting() const;

private:
    String name_;
};

class HelpTopic {
public:
    HelpTopic() = default;
    HelpTopic(const HelpTopic&) = delete;
    HelpTopic& operator=(const HelpTopic&) = delete;

    // Stores the context id of the text (before the topic is added).
    void SetId(const String& text) { id_ = ContextIdOf(text); }
    const String& GetId() const { return id_; }
    bool IsValid() const { return !id_.IsEmpty(); }
    void SetTitle(const String& title) { title_ = title; }
    const String& GetTitle() const { return title_; }
    // When not empty it replaces the title in window titles, WinHelp titles and
    // index entries.
    void SetAltTitle(const String& title) { altTitle_ = title; }
    const String& GetAltTitle() const { return altTitle_; }
    const String& GetWindowTitle() const { return altTitle_.IsEmpty() ? title_ : altTitle_; }

    void AddKeyword(const String& keyword) { keywords_.push_back(keyword); }
    const std::vector<String>& GetKeywords() const { return keywords_; }

    HelpParagraph* AddParagraph(std::unique_ptr<HelpParagraph> paragraph);
    void AddLineBreak(int32_t count);
    void AddTextParagraph(const String& text);
    void AddLinkParagraph(const String& text, const String& target, bool jump);
    // Appends a paragraph holding one style change and remembers the name.
    void SetStyle(const String& name);
    const String& GetStyle() const { return style_; }
    size_t GetParagraphCount() const { return paragraphs_.size(); }
    const HelpParagraph& GetParagraph(size_t i) const { return *paragraphs_[i]; }

    const String& GetBrowseString() const { return browse_; }
    HelpTopic* GetNext() const { return next_; }
    HelpTopic* GetPrev() const { return prev_; }
    // The topic's number in its document: 1 for the first topic added, and so on.
    uint32_t GetNumber() const { return number_; }
    bool GetSelfLink() const { return selfLink_; }
    void SetSelfLink(bool on) { selfLink_ = on; }

    const char* emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles,
                        const String& defaultStyle, const String& titleStyle) const;
    const char* emitHTML(std::string& out, HelpDocument& doc) const;

private:
    friend class HelpDocument;
    friend class HelpBrowseSequence;

    String id_;
    String title_;
    String altTitle_;
    std::vector<std::unique_ptr<HelpParagraph>> paragraphs_;
    std::vector<String> keywords_;
    String style_;
    String browse_;
    uint32_t number_ = 0;
    HelpTopic* next_ = nullptr;
    HelpTopic* prev_ = nullptr;
    bool selfLink_ = true;
};

// Chains topics for the browse buttons (WinHelp) and Previous/Next (HTML).
class HelpBrowseSequence {
public:
    explicit HelpBrowseSequence(int32_t number) : number_(number) {}
    // Gives the topic of the context id of `id` the next browse string and
    // chains it after the last one; a missing topic is a consistency stop.
    void Append(HelpDocument& doc, const String& id);
    // The same for a topic of the document (two topics may share an id).
    void Append(HelpTopic& topic);
    int32_t GetNumber() const { return number_; }

private:
    HelpTopic* last_ = nullptr;
    int32_t number_;
    int32_t counter_ = 0;
};

struct HelpIndexEntry {
    String keyword;
    std::vector<String> ids;   // one per listing topic, in the order found
};

// The keyword index of a document (keywords compared without regard to case;
// the first spelling met wins).
class HelpIndex {
public:
    explicit HelpIndex(HelpDocument& doc);
    long GetTotal() const { return total_; }
    const HelpIndexTree& GetEntries() const { return entries_; }

    // The index page (page names as `doc` assigned them).
    const char* emitHTML(std::string& out);
    void emitEntryHTML(std::string& out, const HelpIndexEntry& entry);

private:
    HelpDocument& doc_;
    long total_ = 0;
    HelpIndexTree entries_;
};

class HelpDocument {
public:
    HelpDocument() = default;
    ~HelpDocument();
    HelpDocument(const HelpDocument&) = delete;
    HelpDocument& operator=(const HelpDocument&) = delete;

    // Takes ownership and numbers the topic; an empty context id is a
    // consistency stop.
    HelpTopic* AddTopic(std::unique_ptr<HelpTopic> topic);
    // Takes ownership; an empty name is a consistency stop.
    HelpStyle* AddStyle(std::unique_ptr<HelpStyle> style);
    HelpTopic* FindTopic(const String& id) const { return topics_.Find(id); }
    HelpStyle* FindStyle(const String& name) const { return styles_.Find(name); }
    // The topic a link with this target leads to while a topic is written:
    // null when there is none or it is the topic being written.
    HelpTopic* FindLinkTarget(const String& target) const;
    const HelpTopicTree& GetTopics() const { return topics_; }
    const HelpStyleTree& GetStyles() const { return styles_; }

    void SetMainTopic(const String& text) { mainId_ = ContextIdOf(text); }
    const String& GetMainId() const { return mainId_; }
    void SetTitle(const String& title) { title_ = title; }
    const String& GetTitle() const { return title_; }
    void SetDefaultStyle(const String& name) { defaultStyle_ = name; }
    const String& GetDefaultStyle() const { return defaultStyle_; }
    void SetTitleStyle(const String& name) { titleStyle_ = name; }
    const String& GetTitleStyle() const { return titleStyle_; }
    // Called with a pointer to a long holding the percentage done.
    void SetProgressLink(const Link& link) { progress_ = link; }

    std::unique_ptr<HelpBrowseSequence> NewBrowseSequence() {
        return std::make_unique<HelpBrowseSequence>(nextBrowse_++);
    }

    // base + ".rtf", ".hpj" and ".bat".
    const char* WriteWinHelpProject(const String& basePath);
    // One page per topic into `directory`, the main topic as `mainFileName`
    // (a plain file name), and an index page when there are keywords enough.
    // A run that fails removes the files it added to the folder.
    const char* WriteHtml(const String& directory, const String& mainFileName, bool shortNames);
    // After WriteHtml failed on a file: its path and the system's reason
    // (an errno value); an empty path when the failure was no file's.
    const String& GetFailedPath() const { return failedPath_; }
    int GetFailedError() const { return failedError_; }

    // The page of a topic: the main file name for the main topic, else its
    // number + ".htm" (short names) or context id + ".html"; while and after
    // WriteHtml runs, the name it gave the topic (names are unique in the
    // folder without regard to case).
    String GetTopicFileName(const HelpTopic& topic) const;
    String GetTopicPath(const HelpTopic& topic) const;
    const String& GetIndexLink() const { return indexLink_; }
    const String& GetIndexFileName() const { return indexFile_; }
    const HelpTopic* GetMainTopic() const { return mainTopic_; }

    // Writer state: the topic being written and the HTML closing tags pending.
    const String& GetCurrentTopicId() const { return currentTopic_; }
    void SetCurrentTopicId(const String& id) { currentTopic_ = id; }
    std::string& PendingCloseTags() { return pendingClose_; }

    // The name of the list of pages WriteHtml keeps in the folder, by which the
    // next run removes pages it no longer writes.
    static const char* PageListName() { return "zubdoc.lst"; }

private:
    void Progress(size_t done, size_t total, long& last) const;
    void AssignPageNames(bool withIndex);
    // Stages the pages in the set (an error text when one cannot be written).
    const char* WriteHtmlPages(const std::vector<std::pair<String, std::string>>& pages, FileReplaceSet& files);
    // Keeps the path and errno of a file that could not be written and
    // returns the error text; a page's path also goes to "error.txt".
    const char* FileFailed(const String& path, bool page);

    HelpTopicTree topics_;
    HelpStyleTree styles_;
    String mainId_;
    String title_;
    String defaultStyle_;
    String titleStyle_;
    int32_t nextBrowse_ = 1;
    uint32_t lastNumber_ = 0;
    Link progress_;

    bool shortNames_ = false;
    String outputDir_;
    String mainFile_;
    String indexLink_;
    String indexFile_;
    const HelpTopic* mainTopic_ = nullptr;
    std::unordered_map<const HelpTopic*, String> pageNames_;
    String failedPath_;
    int failedError_ = 0;

    String currentTopic_;
    std::string pendingClose_;
};

inline const String& HelpStyleKey::operator()(const HelpStyle& s) const { return s.GetName(); }
inline const String& HelpTopicKey::operator()(const HelpTopic& t) const { return t.GetId(); }
inline const String& HelpIndexKey::operator()(const HelpIndexEntry& e) const { return e.keyword; }
