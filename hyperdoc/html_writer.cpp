// The HTML form of a help document: HTML 2.0 pages in one folder, linked by
// the document's links and a navigation bar, and a keyword index page.
#include <cerrno>
#include <set>

#include "foundation/consistency.h"
#include "hyperdoc/help_document.h"
#include "hyperdoc/help_escape.h"
#include "hyperdoc/help_files.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/busy_indicator.h"

namespace {

void HtmlHead(std::string& out, const String& title) {
    out += "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//2.0\">\n<HTML>\n\n<HEAD>\n<TITLE>";
    out += EscapeHtml(title);
    out += "</TITLE>\n</HEAD>\n\n<BODY>\n";
}

void HtmlPageLink(std::string& out, const String& fileName, const std::string& escapedText) {
    out += "<A HREF=\"" + HtmlFileHref(fileName) + "\">" + escapedText + "</A>";
}

// A style's opening tags where a missing style is no error.
void HtmlStyleIfKnown(std::string& out, HelpDocument& doc, const String& name) {
    if (doc.FindStyle(name)) HelpItemStyleChange(name).emitHTML(out, doc);
}

void HtmlClosePending(std::string& out, HelpDocument& doc) {
    out += doc.PendingCloseTags();
    doc.PendingCloseTags().clear();
}

// The letter of an index keyword inside an anchor name or reference: letters
// and digits as they are, any other character as a character reference, so
// that it neither ends the attribute nor changes between the two.
std::string HtmlAnchorLetter(char letter) {
    const unsigned char c = static_cast<unsigned char>(letter);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, letter);
    return "&#" + std::to_string(static_cast<unsigned long>(Cp1252ToUnicode(c))) + ";";
}

char HtmlIndexLetter(const String& keyword) {
    const char c = keyword.GetChar(0);
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A file of the output folder (an empty folder name means the current one).
String HtmlOutputPath(const String& directory, const String& name) {
    if (directory.IsEmpty()) return name;
    if (directory.GetChar(directory.Len() - 1) == '/' || directory.GetChar(directory.Len() - 1) == '\\')
        return directory + name;
    return directory + "/" + name;
}

std::vector<String> ReadPageList(const String& path) {
    std::vector<String> names;
    FILE* in = OpenFile(path, "rb");
    if (!in) return names;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    std::fclose(in);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.emplace_back(line);
        start = end + 1;
    }
    return names;
}

std::string JoinPageList(const std::vector<String>& names) {
    std::string text;
    for (const String& name : names) text += name.Std() + "\n";
    return text;
}

}  // namespace

// ---- items, paragraphs, topics ----

const char* HelpItemText::emitHTML(std::string& out, HelpDocument&) const {
    out += EscapeHtml(text_);
    return nullptr;
}

const char* HelpItemLink::emitHTML(std::string& out, HelpDocument& doc) const {
    if (text_.IsEmpty() || target_.IsEmpty()) return nullptr;
    if (const HelpTopic* topic = doc.FindLinkTarget(target_))
        HtmlPageLink(out, doc.GetTopicFileName(*topic), EscapeHtml(text_));
    else
        out += EscapeHtml(text_);
    return nullptr;
}

const char* HelpItemWinHelpLink::emitHTML(std::string&, HelpDocument&) const { return nullptr; }

const char* HelpItemHtmlLink::emitHTML(std::string& out, HelpDocument&) const {
    if (text_.IsEmpty() || target_.IsEmpty()) return nullptr;
    if (IsSafeHtmlAddress(target_))
        out += "<A HREF=\"" + EscapeHtml(target_) + "\">" + EscapeHtml(text_) + "</A>";
    else
        out += EscapeHtml(text_);
    return nullptr;
}

const char* HelpItemStyleChange::emitHTML(std::string& out, HelpDocument& doc) const {
    const HelpStyle* style = doc.FindStyle(text_);
    if (!style) return "undefined style referenced";
    HtmlClosePending(out, doc);
    std::string& pending = doc.PendingCloseTags();
    switch (style->htmlKind) {
    case HelpStyle::BlockQuote: out += "<BLOCKQUOTE>"; pending = "</BLOCKQUOTE>"; break;
    case HelpStyle::Code: out += "<CODE>"; pending = "</CODE>"; break;
    case HelpStyle::CodeBlockQuote: out += "<CODE><BLOCKQUOTE>"; pending = "</CODE></BLOCKQUOTE>"; break;
    case HelpStyle::Heading1: out += "<H1>"; pending = "</H1>"; break;
    case HelpStyle::Heading2: out += "<H2>"; pending = "</H2>"; break;
    default: break;
    }
    return nullptr;
}

const char* HelpItemLineBreak::emitHTML(std::string& out, HelpDocument&) const {
    for (int32_t i = 0; i < count_; ++i) out += " <BR>\n";
    return nullptr;
}

const char* HelpItemTab::emitHTML(std::string& out, HelpDocument&) const {
    out += " &nbsp;&nbsp;&nbsp; ";
    return nullptr;
}

const char* HelpParagraph::emitHTML(std::string& out, HelpDocument& doc) const {
    if (items_.empty()) return nullptr;
    bool textSeen = false;
    for (const auto& item : items_) {
        if (item->IsTextLike()) {
            if (textSeen && commaSeparated_) out += ", ";
            textSeen = true;
        }
        if (const char* error = item->emitHTML(out, doc)) return error;
    }
    out += "<BR>";
    return nullptr;
}

const char* HelpTopic::emitHTML(std::string& out, HelpDocument& doc) const {
    if (selfLink_) doc.SetCurrentTopicId(id_);
    HtmlHead(out, GetWindowTitle());
    const String& titleStyle = doc.GetTitleStyle();
    if (!title_.IsEmpty()) {
        if (!titleStyle.IsEmpty()) HtmlStyleIfKnown(out, doc, titleStyle);
        out += EscapeHtml(title_);
        if (!titleStyle.IsEmpty()) HtmlClosePending(out, doc);
        out += "\n";
    }
    if (!doc.GetDefaultStyle().IsEmpty()) HtmlStyleIfKnown(out, doc, doc.GetDefaultStyle());
    for (const auto& paragraph : paragraphs_) {
        if (const char* error = paragraph->emitHTML(out, doc)) {
            doc.SetCurrentTopicId(String());
            doc.PendingCloseTags().clear();
            return error;
        }
    }
    HtmlClosePending(out, doc);
    out += "<HR>";
    if (this != doc.GetMainTopic() && doc.GetMainTopic()) {
        HtmlPageLink(out, doc.GetTopicFileName(*doc.GetMainTopic()), "Contents");
        out += " &nbsp;&nbsp;&nbsp;";
    }
    if (prev_) {
        HtmlPageLink(out, doc.GetTopicFileName(*prev_), "Previous");
        out += " &nbsp;&nbsp;&nbsp;";
    }
    if (next_) {
        HtmlPageLink(out, doc.GetTopicFileName(*next_), "Next");
        out += " &nbsp;&nbsp;&nbsp;";
    }
    if (!doc.GetIndexLink().IsEmpty()) out += doc.GetIndexLink().Std() + " &nbsp;&nbsp;&nbsp\n";
    out += "<BR></BODY>\n</HTML>\n";
    if (selfLink_) doc.SetCurrentTopicId(String());
    return nullptr;
}

// ---- index page ----

const char* HelpIndex::emitHTML(std::string& out) {
    HelpDocument& doc = doc_;
    HtmlHead(out, "Index");
    std::vector<const HelpIndexEntry*> order;
    for (auto it = entries_.end(); it != entries_.begin();) order.push_back(*--it);

    bool first = true;
    char previous = 0;
    for (const HelpIndexEntry* entry : order) {
        const char letter = HtmlIndexLetter(entry->keyword);
        if (first || letter != previous)
            out += "<A HREF=#Z" + HtmlAnchorLetter(letter) + ">" + EscapeHtml(String(letter)) +
                   "</A>&nbsp;&nbsp;&nbsp;";
        first = false;
        previous = letter;
    }
    out += "\n<HR>\n";

    const String& titleStyle = doc.GetTitleStyle();
    if (!titleStyle.IsEmpty()) HtmlStyleIfKnown(out, doc, titleStyle);
    out += EscapeHtml("Index");
    if (!titleStyle.IsEmpty()) HtmlClosePending(out, doc);
    out += "<BR>\n";

    first = true;
    for (const HelpIndexEntry* entry : order) {
        const char letter = HtmlIndexLetter(entry->keyword);
        const bool newLetter = first || letter != previous;
        first = false;
        previous = letter;
        if (newLetter) out += "<A NAME=\"Z" + HtmlAnchorLetter(letter) + "\">\n";
        emitEntryHTML(out, *entry);
        if (newLetter) out += "</A>\n";
    }
    out += "</BODY>\n";
    return nullptr;
}

void HelpIndex::emitEntryHTML(std::string& out, const HelpIndexEntry& entry) {
    auto link = [&](const String& id) {
        const HelpTopic* topic = doc_.FindTopic(id);
        if (!topic) ConsistencyStop("ht != 0", "HELPGEN", 877);
        HtmlPageLink(out, doc_.GetTopicFileName(*topic), EscapeHtml(topic->GetWindowTitle().Copy(0, 128)));
        out += "<BR>";
    };
    out += EscapeHtml(entry.keyword);
    if (entry.ids.size() == 1) {
        out += " &nbsp;&nbsp; ";
        link(entry.ids.front());
        return;
    }
    out += "\n<BLOCKQUOTE>\n";
    for (const String& id : entry.ids) link(id);
    out += "</BLOCKQUOTE>\n";
}

// ---- document ----

String HelpDocument::GetTopicFileName(const HelpTopic& topic) const {
    if (&topic == mainTopic_) return mainFile_;
    auto it = pageNames_.find(&topic);
    if (it != pageNames_.end()) return it->second;
    if (topic.GetId() == mainId_) return mainFile_;
    if (shortNames_) return String(static_cast<unsigned long>(topic.GetNumber())) + ".htm";
    return topic.GetId() + ".html";
}

String HelpDocument::GetTopicPath(const HelpTopic& topic) const {
    return HtmlOutputPath(outputDir_, GetTopicFileName(topic));
}

void HelpDocument::AssignPageNames(bool withIndex) {
    pageNames_.clear();
    std::set<String> taken;
    auto unique = [&](const String& base, const char* ext) {
        String name = base + ext;
        for (unsigned long k = 2; taken.count(name.Lower()); ++k)
            name = base + "_" + String(k) + ext;
        taken.insert(name.Lower());
        return name;
    };
    taken.insert(String(PageListName()).Lower());
    taken.insert(mainFile_.Lower());
    const char* ext = shortNames_ ? ".htm" : ".html";
    indexFile_ = withIndex ? unique("index", ext) : String();
    for (const HelpTopic* topic : topics_) {
        if (topic == mainTopic_) continue;
        // Long context ids are cut so that the name stays within the file
        // system's limit; the suffix keeps cut names apart.
        const String base = shortNames_ ? String(static_cast<unsigned long>(topic->GetNumber())) : topic->GetId().Copy(0, 200);
        pageNames_[topic] = unique(base, ext);
    }
}

const char* HelpDocument::WriteHtml(const String& directory, const String& mainFileName, bool shortNames) {
    outputDir_ = directory;
    mainFile_ = mainFileName;
    shortNames_ = shortNames;
    pageNames_.clear();
    indexLink_ = String();
    indexFile_ = String();
    mainTopic_ = nullptr;
    currentTopic_ = String();
    pendingClose_.clear();
    failedPath_ = String();
    failedError_ = 0;

    // Everything that can be wrong with the content is found before any file
    // is touched.
    if (!IsPlainFileName(mainFileName) || mainFileName.EqualsIgnoreCase(PageListName()))
        return "invalid main file name";
    if (mainId_.IsEmpty()) return "no main topic set";
    mainTopic_ = FindTopic(mainId_);
    if (!mainTopic_) return "main topic not defined";

    std::string indexPage;
    {
        HelpIndex index(*this);
        const bool withIndex = index.GetTotal() >= 2;
        AssignPageNames(withIndex);
        if (withIndex) {
            indexLink_ = "<A HREF=\"" + HtmlFileHref(indexFile_) + "\">Index</A>";
            if (const char* error = index.emitHTML(indexPage)) return error;
        }
    }
    std::vector<std::pair<String, std::string>> pages;
    pages.reserve(topics_.Count());
    // Every page is made before any is written; the user interface runs
    // between the pages, as it does while they are written and put in place.
    BusyIndicator& busy = GetBusyIndicator();
    for (const HelpTopic* topic : topics_) {
        busy.Reschedule();
        std::string page;
        if (const char* error = topic->emitHTML(page, *this)) return error;
        pages.emplace_back(GetTopicFileName(*topic), std::move(page));
    }

    // One batch for the whole folder: the listing that finds existing names
    // follows the run's own writes instead of being read again for each page,
    // and the folder is synced once at the end.
    FileWriteBatch batch;
    // Nothing is put in place before every page is written: a run that fails
    // leaves the folder as the earlier run left it. Pages whose bytes did not
    // change are not written again.
    FileReplaceSet files;

    // The page list of the folder names every page this run may leave, so
    // that a later run can remove the pages it no longer writes; it goes in
    // place first.
    const String listPath = HtmlOutputPath(outputDir_, PageListName());
    const std::vector<String> oldNames = ReadPageList(listPath);
    std::vector<String> newNames;
    if (!indexFile_.IsEmpty()) newNames.push_back(indexFile_);
    for (const auto& page : pages) newNames.push_back(page.first);
    std::set<String> newSet;
    for (const String& name : newNames) newSet.insert(name.Lower());
    std::vector<String> stale;
    for (const String& name : oldNames) {
        if (newSet.count(name.Lower()) || !IsPlainFileName(name) || name.EqualsIgnoreCase(PageListName())) continue;
        if (DirEntry(HtmlOutputPath(outputDir_, name)).IsFile()) stale.push_back(name);
    }
    std::vector<String> listed = newNames;
    listed.insert(listed.end(), stale.begin(), stale.end());
    const bool listStaged = StageHelpFile(files, listPath, JoinPageList(listed));
    const int listError = listStaged ? 0 : errno;

    if (!indexFile_.IsEmpty()) {
        const String indexPath = HtmlOutputPath(outputDir_, indexFile_);
        if (!StageHelpFile(files, indexPath, indexPage)) return FileFailed(indexPath, false);
    }
    if (const char* error = WriteHtmlPages(pages, files)) return error;
    if (!listStaged) {
        errno = listError;
        return FileFailed(listPath, true);
    }
    if (!files.Commit([&busy] { busy.Reschedule(); })) return FileFailed(files.FailedTarget(), true);

    if (stale.empty()) return nullptr;
    for (const String& name : stale) DirEntry(HtmlOutputPath(outputDir_, name)).Kill();
    // Should the shorter list not be written, the longer one still names the
    // pages (a later run skips those it finds removed).
    FileReplaceSet list;
    if (StageHelpFile(list, listPath, JoinPageList(newNames))) list.Commit();
    return nullptr;
}

const char* HelpDocument::WriteHtmlPages(const std::vector<std::pair<String, std::string>>& pages,
                                         FileReplaceSet& files) {
    long lastPercent = 0;
    size_t done = 0;
    for (const auto& [name, page] : pages) {
        const String path = HtmlOutputPath(outputDir_, name);
        if (!StageHelpFile(files, path, page)) return FileFailed(path, true);
        Progress(++done, pages.size(), lastPercent);
    }
    return nullptr;
}

const char* HelpDocument::FileFailed(const String& path, bool page) {
    failedPath_ = path;
    failedError_ = errno != 0 ? errno : EIO;
    if (!page) return "unable to open idx-file";
    AppendHelpFile("error.txt", path.View());
    return "unable to open html-file";
}
