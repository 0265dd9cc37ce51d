// The WinHelp form of a help document: an RTF topic file with footnotes, a
// project file for the help compiler and a batch file that runs it.
#include "hyperdoc/help_document.h"
#include "hyperdoc/help_escape.h"
#include "hyperdoc/help_files.h"

namespace {

// Indexed by a style's family, 0 to 6. The writer puts "\f" in front, giving "\fswiss " for 2; the
// blank ends the control word, so the font name does not run into it.
const char* const kRtfFamilyWords[] = {"nil ", "roman ", "swiss ", "modern ", "script ", "decor ", "tech "};

// WinHelp reads double-underlined text followed by hidden text as a jump, and single-underlined
// text as a popup. The group is left open for the caller to close.
std::string RtfLinkStart(bool jump) { return jump ? "{\\uldb " : "{\\ul "; }

// A style's formatting where a missing style is no error.
void RtfStyleIfKnown(std::string& out, const HelpStyleTree& styles, const String& name) {
    if (const HelpStyle* style = styles.Find(name)) out += style->GetRtfFormatting();
}

// A path for a batch file line, quoted, with '%' doubled so that it is not
// taken for a variable.
std::string BatchQuoted(const String& path) {
    std::string out = "\"";
    for (char c : path.View()) {
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

// A text for one line of the project file: control characters become blanks.
std::string OneLine(const String& text) {
    std::string out(text.View());
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return out;
}

// The path is written into lines of the project file and between quotes in the batch file. A line
// break or a quote in it would end the line or the argument early.
bool IsUsableProjectPath(const String& path) {
    if (path.IsEmpty()) return false;
    for (char c : path.View())
        if (static_cast<unsigned char>(c) < 32 || c == '"') return false;
    return true;
}

}  // namespace

// The emitRTF methods append to the output and return null on success or an error text, which the
// callers pass up unchanged.
const char* HelpItemText::emitRTF(std::string& out, HelpDocument&, const HelpStyleTree&) const {
    out += EscapeRtf(text_);
    return nullptr;
}

// A link whose target is not in the document degrades to plain text, so no jump to a missing topic
// is written. With an empty text or target nothing is written.
const char* HelpItemLink::emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree&) const {
    if (text_.IsEmpty() || target_.IsEmpty()) return nullptr;
    if (const HelpTopic* topic = doc.FindLinkTarget(target_)) {
        out += RtfLinkStart(jump_) + EscapeRtf(text_) + "}{\\v ";
        // Cut to 128 characters just like the id in the topic's footnote, since WinHelp finds the
        // topic by comparing the two.
        out += topic->GetId().Copy(0, 128).View();
        out += "}";
    } else {
        out += EscapeRtf(text_);
    }
    return nullptr;
}

// The target is not looked up in the document but written as given.
const char* HelpItemWinHelpLink::emitRTF(std::string& out, HelpDocument&, const HelpStyleTree&) const {
    if (text_.IsEmpty() || target_.IsEmpty()) return nullptr;
    out += RtfLinkStart(jump_) + EscapeRtf(text_) + "}{\\v " + EscapeRtf(target_) + "}";
    return nullptr;
}

// An HTML link leaves nothing in the WinHelp form, not even its text.
const char* HelpItemHtmlLink::emitRTF(std::string&, HelpDocument&, const HelpStyleTree&) const { return nullptr; }

const char* HelpItemStyleChange::emitRTF(std::string& out, HelpDocument&, const HelpStyleTree& styles) const {
    const HelpStyle* style = styles.Find(text_);
    // Unlike RtfStyleIfKnown, an unknown style is an error here and stops the whole project from
    // being written.
    if (!style) return "undefined style referenced";
    out += style->GetRtfFormatting();
    return nullptr;
}

const char* HelpItemLineBreak::emitRTF(std::string& out, HelpDocument&, const HelpStyleTree&) const {
    for (int32_t i = 0; i < count_; ++i) out += "\\par\n";
    return nullptr;
}

// A tab becomes five blanks, not the RTF tab control word.
const char* HelpItemTab::emitRTF(std::string& out, HelpDocument&, const HelpStyleTree&) const {
    out += "     ";
    return nullptr;
}

// In a comma-separated paragraph the text-like items a, b and c give "a, b, c"; other items, such
// as a style change, get no comma. A paragraph without items writes no line end.
const char* HelpParagraph::emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles) const {
    bool textSeen = false;
    for (const auto& item : items_) {
        if (item->IsTextLike()) {
            if (textSeen && commaSeparated_) out += ", ";
            textSeen = true;
        }
        if (const char* error = item->emitRTF(out, doc, styles)) return error;
    }
    if (!items_.empty()) out += "\\par\n";
    return nullptr;
}

// The footnotes come first, since WinHelp takes the topic's properties from their marks: # the
// context id, $ the title, + the browse sequence and K the keywords. Title and paragraphs follow,
// and the page break ends the topic.
const char* HelpTopic::emitRTF(std::string& out, HelpDocument& doc, const HelpStyleTree& styles,
                               const String& defaultStyle, const String& titleStyle) const {
    // The document holds this id just while the topic is written; both the normal and the error
    // exit clear it.
    if (selfLink_) doc.SetCurrentTopicId(id_);
    out += "{#{\\footnote # ";
    out += id_.Copy(0, 128).View();
    out += "}}\n";
    if (!GetWindowTitle().IsEmpty())
        out += "{${\\footnote $ " + EscapeRtf(GetWindowTitle().Copy(0, 128)) + "}}\n";
    if (!browse_.IsEmpty()) out += "{+{\\footnote + " + browse_.Std() + "}}\n";
    if (!keywords_.empty()) {
        out += "{K{\\footnote K ";
        for (size_t i = 0; i < keywords_.size(); ++i) {
            if (i > 0) out += ";";
            out += EscapeRtf(keywords_[i]);
        }
        out += "}}\n";
    }
    if (!title_.IsEmpty()) {
        if (!titleStyle.IsEmpty()) {
            // The braces confine the title style to the title.
            out += "{\n";
            RtfStyleIfKnown(out, styles, titleStyle);
        }
        out += EscapeRtf(title_) + "\\par\\par\n";
        if (!titleStyle.IsEmpty()) out += "}\n";
    }
    if (!defaultStyle.IsEmpty()) RtfStyleIfKnown(out, styles, defaultStyle);
    for (const auto& paragraph : paragraphs_) {
        if (const char* error = paragraph->emitRTF(out, doc, styles)) {
            doc.SetCurrentTopicId(String());
            return error;
        }
    }
    // Resets paragraph and character formatting, so nothing carries over into the next topic.
    out += "\\pard\\plain\\page\n";
    if (selfLink_) doc.SetCurrentTopicId(String());
    return nullptr;
}

// Builds the whole RTF text in memory, then writes the topic file, the project file and the batch
// file. It stops at the first failure and returns its text; files written before that stay.
const char* HelpDocument::WriteWinHelpProject(const String& basePath) {
    if (!IsUsableProjectPath(basePath)) return "invalid project path";
    // Content errors are found before any file is touched.
    if (mainId_.IsEmpty()) return "no main topic set";

    std::string rtf = "{\\rtf1\\ansi \\deff0\\deflang1024 \n";

    // Font table: one entry per distinct font name, in style order.
    int32_t nextFont = 0;
    std::vector<const HelpStyle*> seen;
    for (HelpStyle* style : styles_) {
        if (style->fontName.IsEmpty()) continue;
        const HelpStyle* same = nullptr;
        // Styles with fonts Arial, Courier, Arial get the numbers 0, 1, 0, and the table gets two
        // entries.
        for (const HelpStyle* before : seen)
            if (before->fontName == style->fontName) { same = before; break; }
        if (same) {
            style->fontNumber = same->fontNumber;
        } else {
            style->fontNumber = nextFont++;
            // The table is opened by the first font found and closed below under the matching
            // condition, so without named fonts no table is written.
            if (style->fontNumber == 0) rtf += "{\\fonttbl\n";
            rtf += "{\\f" + std::to_string(style->fontNumber) + "\\f";
            if (style->family >= 0 && style->family <= 6) rtf += kRtfFamilyWords[style->family];
            rtf += EscapeRtf(style->fontName) + ";}\n";
        }
        seen.push_back(style);
    }
    if (nextFont > 0) rtf += "}\n";

    rtf += "{\\stylesheet\n";
    int32_t number = 0;
    for (HelpStyle* style : styles_) {
        style->styleNumber = number++;
        rtf += "{" + style->GetRtfFormatting() + " " + EscapeRtf(style->GetName()) + ";}\n";
    }
    rtf += "}\n";

    // Clears any topic id left from an earlier run before topics are written.
    currentTopic_ = String();
    long lastPercent = 0;
    size_t done = 0;
    for (const HelpTopic* topic : topics_) {
        // An error here leaves before the first file is written, so existing output files stay as
        // they were.
        if (const char* error = topic->emitRTF(rtf, *this, styles_, defaultStyle_, titleStyle_)) return error;
        Progress(++done, topics_.Count(), lastPercent);
    }
    rtf += "}\n";

    switch (WriteHelpFile(basePath + ".rtf", rtf)) {
    case HelpFileResult::OpenFailed: return "unable to open rtf-file";
    case HelpFileResult::WriteFailed: return "unable to write rtf-file";
    case HelpFileResult::Ok: break;
    }

    std::string hpj = "[OPTIONS]\nERRORLOG=" + basePath.Std() + ".err\nCOMPRESS=HIGH\nCONTENTS=" + mainId_.Std() + "\n";
    if (!title_.IsEmpty()) hpj += "TITLE=" + OneLine(title_) + "\n";
    // The BrowseButtons macro gives the help window the buttons that step through the browse
    // sequences.
    hpj += "\n[WINDOWS]\nmain=,,0,,,0\n\n[FILES]\n" + basePath.Std() + ".rtf\n\n[CONFIG]\nBrowseButtons()\n\n";
    switch (WriteHelpFile(basePath + ".hpj", hpj)) {
    case HelpFileResult::OpenFailed: return "unable to open .hpj-file";
    case HelpFileResult::WriteFailed: return "unable to write .hpj-file";
    case HelpFileResult::Ok: break;
    }

    // The phrase file of an earlier run is deleted first, because the help compiler would
    // otherwise reuse its phrase table for the changed text.
    const std::string bat = "del " + BatchQuoted(basePath + ".ph") + "\nhc " + BatchQuoted(basePath + ".hpj") + "\n";
    switch (WriteHelpFile(basePath + ".bat", bat)) {
    case HelpFileResult::OpenFailed: return "unable to open .bat-file";
    case HelpFileResult::WriteFailed: return "unable to write .bat-file";
    case HelpFileResult::Ok: break;
    }
    return nullptr;
}
