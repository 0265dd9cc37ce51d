// Written HTML pages read back by a real HTML parser (libxml2).
#pragma once

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <set>
#include <string>
#include <vector>

namespace hyperdoctest {

// What the tests compare of one page. Links stay in document order with repeats, so they can be
// counted; anchors are a set, since only their presence matters. libxml2 returns its strings as
// UTF-8 whatever the page was encoded in.
struct ParsedPage {
    std::string title;
    std::string text;                       // all text of the body, entities decoded
    std::vector<std::string> hrefs;
    std::set<std::string> anchors;
};

// xmlNodeGetContent returns an allocated string that the caller must free, so it is copied first;
// a null result becomes an empty string.
inline std::string NodeText(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string s = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return s;
}

// Visits the siblings in a loop and the children by recursion; a null node ends it, so a leaf
// needs no test.
inline void Walk(xmlNode* node, ParsedPage& page) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            // The HTML parser of libxml2 lowers tag and attribute names, so <A HREF> is found as
            // "a" and "href".
            const std::string name = reinterpret_cast<const char*>(n->name);
            if (name == "title") page.title = NodeText(n);
            if (name == "a") {
                if (xmlChar* href = xmlGetProp(n, BAD_CAST "href")) {
                    page.hrefs.emplace_back(reinterpret_cast<const char*>(href));
                    xmlFree(href);
                }
                if (xmlChar* anchor = xmlGetProp(n, BAD_CAST "name")) {
                    page.anchors.insert(reinterpret_cast<const char*>(anchor));
                    xmlFree(anchor);
                }
            }
            if (name == "body") page.text = NodeText(n);
        }
        // Goes on below body as well, since its text is taken whole but links and anchors lie
        // deeper.
        Walk(n->children, page);
    }
}

// Pages are Windows-1252 bytes without a charset of their own.
inline ParsedPage Parse(const std::string& bytes) {
    // The encoding is passed in because the page names none. Errors are silenced, as the parser
    // repairs old markup, and network access is off.
    htmlDocPtr doc = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "windows-1252",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    ParsedPage page;
    if (doc) {
        Walk(xmlDocGetRootElement(doc), page);
        xmlFreeDoc(doc);
    }
    return page;
}

// Turns "%20" into a space. A percent sign with fewer than two characters after it is copied as it
// is; otherwise both must be hex digits.
inline std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace hyperdoctest
