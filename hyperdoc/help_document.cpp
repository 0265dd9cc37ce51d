/*
 * Builds the help document in memory for the RTF and HTML writers. Paragraphs gather items, topics
 * gather paragraphs, and the document numbers each topic it takes over and finds it by context id.
 * Links and browse sequences meet their topics because both sides pass through the same text-to-id
 * mapping. The keyword index reads the topics once, at construction, so topics and keywords added
 * later don't appear in it.
 */
#include "hyperdoc/help_document.h"

#include "foundation/consistency.h"

// Beyond letters and digits, byte ranges are shifted onto letters: a space (32) becomes 'A', ':'
// (58) 'a', '[' (91) 'Q' and '{' (123) 'h'. Different texts can therefore share an id. Converting
// twice is not harmless: '_' (95) turns into 'U', so callers pass the original text, not a
// finished id.
String MakeContextId(String& text) {
    for (uint16_t i = 0; i < text.Len(); ++i) {
        // As signed values, bytes from 0x80 are negative, so they take the c < 32 branch and
        // become '_' like control characters.
        const int c = static_cast<signed char>(text.GetChar(i));
        char to;
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            to = static_cast<char>(c);
        else if (c < 32)
            to = '_';
        else if (c <= 47)
            to = static_cast<char>(c + 33);
        else if (c >= 58 && c <= 64)
            to = static_cast<char>(c + 39);
        else if (c >= 91 && c <= 96)
            to = static_cast<char>(c - 10);
        else
            to = static_cast<char>(c - 19);   // 123 to 127
        text.SetChar(i, to);
    }
    return text;
}

String ContextIdOf(const String& text) {
    String id(text);
    return MakeContextId(id);
}

// ---- paragraphs and topics ----

HelpItem* HelpParagraph::AddItem(std::unique_ptr<HelpItem> item) {
    if (!item) ConsistencyStop("ptr != 0", "helpgen", 121);
    items_.push_back(std::move(item));
    return items_.back().get();
}

void HelpParagraph::AddText(const String& text) { AddItem(std::make_unique<HelpItemText>(text)); }

void HelpParagraph::AddLink(const String& text, const String& target, bool jump) {
    AddItem(std::make_unique<HelpItemLink>(text, target, jump));
}

void HelpParagraph::AddTab() { AddItem(std::make_unique<HelpItemTab>()); }

HelpParagraph* HelpTopic::AddParagraph(std::unique_ptr<HelpParagraph> paragraph) {
    if (!paragraph) ConsistencyStop("ptr != 0", "helpgen", 140);
    paragraphs_.push_back(std::move(paragraph));
    return paragraphs_.back().get();
}

void HelpTopic::AddLineBreak(int32_t count) {
    auto p = std::make_unique<HelpParagraph>();
    p->AddItem(std::make_unique<HelpItemLineBreak>(count));
    AddParagraph(std::move(p));
}

void HelpTopic::AddTextParagraph(const String& text) {
    auto p = std::make_unique<HelpParagraph>();
    p->AddText(text);
    AddParagraph(std::move(p));
}

void HelpTopic::AddLinkParagraph(const String& text, const String& target, bool jump) {
    auto p = std::make_unique<HelpParagraph>();
    p->AddLink(text, target, jump);
    AddParagraph(std::move(p));
}

// The change is a paragraph of its own, so its position among the added paragraphs matters; style_
// keeps just the latest name.
void HelpTopic::SetStyle(const String& name) {
    auto p = std::make_unique<HelpParagraph>();
    p->AddItem(std::make_unique<HelpItemStyleChange>(name));
    AddParagraph(std::move(p));
    style_ = name;
}

// ---- styles ----

std::string HelpStyle::GetRtfFormatting() const {
    std::string s = "\\s" + std::to_string(styleNumber) + " ";
    if (!fontName.IsEmpty()) s += "\\f" + std::to_string(fontNumber) + " ";
    // A negative font size counts as unset, but an indent is left out at -1 alone: firstIndent
    // -200 still gives "\fi-200 ".
    if (fontSize >= 0) s += "\\fs" + std::to_string(fontSize) + " ";
    if (leftIndent != -1) s += "\\li" + std::to_string(leftIndent) + " ";
    if (firstIndent != -1) s += "\\fi" + std::to_string(firstIndent) + " ";
    return s;
}

// ---- browse sequences ----

void HelpBrowseSequence::Append(HelpDocument& doc, const String& id) {
    HelpTopic* topic = doc.FindTopic(ContextIdOf(id));
    if (!topic) ConsistencyStop("ht != 0", "HELPGEN", 612);
    Append(*topic);
}

void HelpBrowseSequence::Append(HelpTopic& topic) {
    // Zero padding keeps browse strings in order when compared as text: counter 12 gives
    // "0000012", cut to "00012", so sequence 1 yields "seq1:00012".
    const std::string digits = "00000" + std::to_string(counter_);
    topic.browse_ = "seq" + String(static_cast<long>(number_)) + ":" + String(digits.substr(digits.size() - 5));
    ++counter_;
    if (last_) last_->next_ = &topic;
    topic.prev_ = last_;
    last_ = &topic;
}

// ---- keyword index ----

HelpIndex::HelpIndex(HelpDocument& doc) : doc_(doc) {
    for (const HelpTopic* topic : doc.GetTopics()) {
        for (const String& keyword : topic->GetKeywords()) {
            if (keyword.IsEmpty()) continue;   // nothing to show or file it under
            HelpIndexEntry* entry = entries_.Find(keyword);
            if (!entry) {
                entry = new HelpIndexEntry{keyword, {}};
                entries_.Insert(entry);
            }
            // Counts listings, not distinct keywords: "Print" in one topic and "print" in another
            // make one entry with two ids and a total of 2.
            ++total_;
            entry->ids.push_back(topic->GetId());
        }
    }
}

// ---- document ----

HelpDocument::~HelpDocument() = default;

HelpTopic* HelpDocument::AddTopic(std::unique_ptr<HelpTopic> topic) {
    if (!topic || !topic->IsValid()) ConsistencyStop("ht->is_valid()", "helpgen", 201);
    // The id must be set by now, because the tree is keyed by it.
    topic->number_ = ++lastNumber_;
    HelpTopic* t = topic.release();
    topics_.Insert(t);
    return t;
}

HelpStyle* HelpDocument::AddStyle(std::unique_ptr<HelpStyle> style) {
    if (!style || !style->IsValid()) ConsistencyStop("hs->is_valid()", "helpgen", 214);
    HelpStyle* s = style.release();
    styles_.Insert(s);
    return s;
}

HelpTopic* HelpDocument::FindLinkTarget(const String& target) const {
    const String id = ContextIdOf(target);
    // Outside writing, currentTopic_ is empty and no topic is excluded.
    if (!currentTopic_.IsEmpty() && id == currentTopic_) return nullptr;
    return topics_.Find(id);
}

void HelpDocument::Progress(size_t done, size_t total, long& last) const {
    if (total == 0) return;
    // Truncated to whole percents, so 1 of 3 reports 33; `last` carries the previous value between
    // calls and suppresses repeats.
    long percent = static_cast<long>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
    if (percent == last) return;
    last = percent;
    // The pointer refers to a local, so the receiver must copy the value during the call.
    progress_.Call(&percent);
}
