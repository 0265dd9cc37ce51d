/*
 * Pins down how format names map to numeric ids and how ids map to MIME types and back. Predefined
 * ids have fixed types, while a registered name travels inside its type with percent escapes.
 * Lookups answer an unknown name or type with 0 and an unknown id with an empty string. The calls
 * are static, so a test registers the names it expects to find, and the unknown-name checks use
 * names that no test registers.
 */
#include "platform/tools/exchange.h"

#include <gtest/gtest.h>

namespace {

TEST(ExchangeTest, RegisteredIdsAreStableAndDistinct) {
    const uint32_t view = Exchange::RegisterFormatName("ZubView");
    const uint32_t info = Exchange::RegisterFormatName("ZubViewInfo");
    EXPECT_NE(view, 0u);
    EXPECT_NE(view, info);
    EXPECT_GE(view, FORMAT_REGISTERED_FIRST);   // never a predefined id
    EXPECT_EQ(Exchange::RegisterFormatName("ZubView"), view);
    EXPECT_EQ(Exchange::RegisterFormatName("zubview"), view);   // letter case does not matter
    EXPECT_EQ(Exchange::GetFormatName(view), "ZubView");        // the first spelling is kept
    EXPECT_EQ(Exchange::GetFormat("ZUBVIEWINFO"), info);
    EXPECT_EQ(Exchange::RegisterFormatName(""), 0u);
    EXPECT_EQ(Exchange::GetFormat("NeverRegisteredHere"), 0u);
    EXPECT_EQ(Exchange::GetFormatName(FORMAT_STRING), "");
    EXPECT_EQ(Exchange::GetFormatName(0xFFFFFF), "");
}

TEST(ExchangeTest, PredefinedMimeTypes) {
    struct Case { uint32_t format; const char* mime; };
    const Case cases[] = {
        {FORMAT_STRING, "text/plain"},
        {FORMAT_FILE, "text/uri-list"},
        {FORMAT_BITMAP, "image/png"},
        {FORMAT_GDIMETAFILE, "image/svg+xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Exchange::GetMimeType(c.format), c.mime);
        EXPECT_EQ(Exchange::GetFormatFromMimeType(c.mime), c.format);
    }
    EXPECT_EQ(Exchange::GetFormatFromMimeType("text/plain;charset=utf-8"), FORMAT_STRING);
    EXPECT_EQ(Exchange::GetFormatFromMimeType("Text/Plain"), FORMAT_STRING);
    // The numbers themselves are pinned: renumbering would break these two checks even while the
    // symbolic lookups above still pass.
    EXPECT_EQ(FORMAT_STRING, 1u);
    EXPECT_EQ(FORMAT_FILE, 5u);
    EXPECT_EQ(Exchange::GetMimeType(4), "");
    EXPECT_EQ(Exchange::GetFormatFromMimeType("text/html"), 0u);
    EXPECT_EQ(Exchange::GetFormatFromMimeType(""), 0u);
}

// Letters, digits, '_', '-' and '.' pass unchanged; a space becomes %20, '/' becomes %2F and '%'
// becomes %25. Escaping works on the raw byte, so 0xE4 gives the single escape %E4 and not the two
// that its UTF-8 form would need.
TEST(ExchangeTest, RegisteredNamesTravelAsEncodedMimeTypes) {
    struct Case { const char* name; const char* mime; };
    const Case cases[] = {
        {"ZubModuleElement", "application/x-zub-ZubModuleElement"},
        {"Slot list 1.0", "application/x-zub-Slot%20list%201.0"},
        {"a_b-c.d", "application/x-zub-a_b-c.d"},
        {"K\xE4se/%", "application/x-zub-K%E4se%2F%25"},   // Windows-1252 bytes, slash and percent
    };
    for (const auto& c : cases) {
        // Registration has to come first, because the lookup by MIME type does not register a name
        // it has not seen.
        const uint32_t id = Exchange::RegisterFormatName(c.name);
        EXPECT_EQ(Exchange::GetMimeType(id), c.mime);
        EXPECT_EQ(Exchange::GetFormatFromMimeType(c.mime), id) << c.mime;
    }
    // Lower-case hex digits decode too.
    EXPECT_EQ(Exchange::GetFormatFromMimeType("application/x-zub-K%e4se%2f%25"),
              Exchange::GetFormat("K\xE4se/%"));
}

TEST(ExchangeTest, MalformedAndUnknownMimeTypes) {
    // With this name in place, a lenient decoder would be caught: ignoring the missing hyphen in
    // the x-zubKnown entry would find a real id.
    Exchange::RegisterFormatName("Known");
    const char* bad[] = {
        "application/x-zub-",              // no name
        "application/x-zub-Unregistered",  // a name this run never registered
        "application/x-zub-Kn%6",          // escape cut short
        "application/x-zub-Kn%",           // escape cut short
        "application/x-zub-Kn%zzown",      // not hex
        "application/x-zubKnown",
        "application/octet-stream",
    };
    for (const char* m : bad) {
        EXPECT_EQ(Exchange::GetFormatFromMimeType(m), 0u) << m;
    }
    String name;
    EXPECT_FALSE(Exchange::DecodeName("%4", name));
    // 0x4B is 'K', so the escape and the remaining "nown" give "Known".
    EXPECT_TRUE(Exchange::DecodeName("%4bnown", name));
    EXPECT_EQ(name, "Known");
}

}  // namespace
