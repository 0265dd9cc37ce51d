#include "platform/tools/resmgr.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ResMgr, ReadsTheTextLibraryBesideTheProgram)
{
    ResMgr mgr("zubres1.dll");
    ASSERT_TRUE(mgr.IsLoaded()) << mgr.GetPath().GetStr();
    EXPECT_EQ(mgr.LoadString(1434), "rtf1");
    EXPECT_EQ(mgr.LoadString(2082), "Ready");
    EXPECT_EQ(mgr.LoadString(2050), "English");
    EXPECT_TRUE(mgr.IsAvailable(ResId(1434)));
    EXPECT_TRUE(mgr.IsAvailable(RSC_STRING, 2333));
    EXPECT_FALSE(mgr.IsAvailable(ResId(2128)));
    EXPECT_EQ(mgr.LoadString(2128), "");
    EXPECT_FALSE(mgr.IsAvailable(RSC_STRING, 1434 + 0x10000));   // ids are 16-bit
    EXPECT_EQ(mgr.GetModuleName(), "ZUBRES.DLL");

    size_t size = 0;
    const auto* bytes = static_cast<const unsigned char*>(mgr.GetResource(RSC_STRING, 1434, size));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(std::memcmp(bytes, "\x9a\x05\x11\x01\x0e\x00\x0e\x00rtf1\0\0\0\0", 16), 0);
    EXPECT_NE(mgr.GetResource(RSC_CLASSNAMETABLE, 131, size), nullptr);
    EXPECT_EQ(size, 1504u);
    EXPECT_TRUE(mgr.IsAvailable(ResId(131, RSC_CLASSNAMETABLE)));
}

TEST(ResMgr, LibraryNamesIgnoreCaseAndChooseTheirOwnSharedObject)
{
    ResMgr upper("ZUBRES1.DLL");
    EXPECT_EQ(upper.LoadString(2082), "Ready");
    EXPECT_NE(std::string(upper.GetPath().GetStr()).find("/libzubres1.so"), std::string::npos);

    ResMgr first("zubres.dll");
    ResMgr third("zubres2.dll");
    ASSERT_TRUE(first.IsLoaded());
    ASSERT_TRUE(third.IsLoaded());
    EXPECT_FALSE(first.LoadString(1107).IsEmpty());
    EXPECT_FALSE(first.IsAvailable(ResId(1434)));
    EXPECT_FALSE(third.LoadString(11007).IsEmpty());
    EXPECT_FALSE(third.IsAvailable(ResId(2082)));
    EXPECT_FALSE(upper.IsAvailable(ResId(1107)));
}

TEST(ResMgr, MissingLibraryLeavesTheManagerEmpty)
{
    const char* names[] = {"nosuchlib.dll", "", nullptr, "bad name.dll"};
    for (const char* name : names) {
        ResMgr mgr(name);
        EXPECT_FALSE(mgr.IsLoaded());
        EXPECT_FALSE(mgr.IsAvailable(ResId(1434)));
        EXPECT_EQ(mgr.LoadString(1434), "");
        size_t size = 7;
        EXPECT_EQ(mgr.GetResource(RSC_STRING, 1434, size), nullptr);
        EXPECT_EQ(size, 0u);
    }
}

// An in-process directory built from raw records.
class Directory {
public:
    // A record of the text form with the given header fields.
    void Add(uint16_t id, uint16_t number, uint16_t type, uint16_t len, uint16_t len2, const std::string& text,
        size_t stored)
    {
        std::string r;
        for (uint16_t v : {number, type, len, len2}) {
            r += static_cast<char>(v & 0xFF);
            r += static_cast<char>(v >> 8);
        }
        r += text;
        r.resize(stored, '\0');
        entries_.push_back({RSC_STRING, id, static_cast<uint32_t>(data_.size()), static_cast<uint32_t>(stored)});
        data_ += r;
    }
    void AddText(uint16_t id, const std::string& text)
    {
        const size_t len = (8 + text.size() + 2) / 2 * 2;
        Add(id, id, RSC_STRING, static_cast<uint16_t>(len), static_cast<uint16_t>(len), text, (len + 3) / 4 * 4);
    }
    ZubResDirectory* Get()
    {
        dir_ = {ZubResMagic, ZubResVersion, static_cast<uint32_t>(entries_.size()),
            static_cast<uint32_t>(data_.size()), entries_.data(),
            reinterpret_cast<const unsigned char*>(data_.data()), "TEST.DLL"};
        return &dir_;
    }
    std::vector<ZubResEntry> entries_;

private:
    std::string data_;
    ZubResDirectory dir_{};
};

TEST(ResMgr, ChecksEachTextRecordBeforeUsingIt)
{
    Directory d;
    d.AddText(1, "ok");
    d.Add(2, 3, RSC_STRING, 12, 12, "bad", 12);              // number differs from the id
    d.Add(3, 3, RSC_ICON, 12, 12, "bad", 12);                // not a text record
    d.Add(4, 4, RSC_STRING, 12, 14, "bad", 16);              // the two lengths differ
    d.Add(5, 5, RSC_STRING, 20, 20, "bad", 12);              // length beyond the stored bytes
    d.Add(6, 6, RSC_STRING, 12, 12, "badd", 12);             // no NUL inside the record
    d.Add(7, 7, RSC_STRING, 11, 11, "ba", 12);               // odd length
    d.Add(8, 8, RSC_STRING, 8, 8, "", 8);                    // no room for the text
    d.AddText(9, std::string("a\0b", 3));                    // the text ends at its NUL
    ResMgr mgr(d.Get());
    ASSERT_TRUE(mgr.IsLoaded());
    EXPECT_TRUE(mgr.IsAvailable(ResId(1)));
    EXPECT_EQ(mgr.LoadString(1), "ok");
    for (uint16_t id = 2; id <= 8; ++id) {
        EXPECT_FALSE(mgr.IsAvailable(ResId(id))) << id;
        EXPECT_EQ(mgr.LoadString(id), "") << id;
        size_t size = 0;
        EXPECT_NE(mgr.GetResource(RSC_STRING, id, size), nullptr) << id;   // raw bytes stay reachable
    }
    EXPECT_EQ(mgr.LoadString(9), "a");
    EXPECT_EQ(mgr.GetModuleName(), "TEST.DLL");
}

TEST(ResMgr, RefusesAnInconsistentDirectory)
{
    {
        Directory d;
        d.AddText(1, "ok");
        ZubResDirectory* dir = d.Get();
        dir->magic = 0;
        EXPECT_FALSE(ResMgr(dir).IsLoaded()) << "magic";
        dir->magic = ZubResMagic;
        dir->version = ZubResVersion + 1;
        EXPECT_FALSE(ResMgr(dir).IsLoaded()) << "version";
    }
    {
        Directory d;
        d.AddText(1, "ok");
        d.entries_[0].size += 4;
        EXPECT_FALSE(ResMgr(d.Get()).IsLoaded()) << "entry beyond the data";
    }
    {
        Directory d;
        d.AddText(2, "ok");
        d.AddText(1, "ok");
        EXPECT_FALSE(ResMgr(d.Get()).IsLoaded()) << "unsorted";
    }
    {
        Directory d;
        d.AddText(1, "ok");
        d.AddText(1, "ok");
        EXPECT_FALSE(ResMgr(d.Get()).IsLoaded()) << "repeated id";
    }
    EXPECT_FALSE(ResMgr(static_cast<const ZubResDirectory*>(nullptr)).IsLoaded());
}

TEST(ResMgr, CurrentManagerIsProcessWide)
{
    ResMgr* before = Resource::GetResManager();
    ResMgr a("zubres1.dll");
    {
        ResMgr b("zubres2.dll");
        Resource::SetResManager(&a);
        EXPECT_EQ(Resource::GetResManager(), &a);
        EXPECT_EQ(Resource::GetResManager()->LoadString(2082), "Ready");
        Resource::SetResManager(&b);
        EXPECT_EQ(Resource::GetResManager(), &b);
    }
    // A manager that goes away while current leaves no dangling current manager.
    EXPECT_EQ(Resource::GetResManager(), nullptr);
    Resource::SetResManager(&a);
    Resource::SetResManager(nullptr);
    EXPECT_EQ(Resource::GetResManager(), nullptr);
    Resource::SetResManager(before);
}

} // namespace
