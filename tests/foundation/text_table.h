// An in-process text library for tests: type-273 text records in the byte
// layout of the text libraries, served through a ZubResDirectory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/tools/resmgr.h"

// Directory() hands out pointers into entries_ and data_, so the table must outlive the ResMgr
// built on it and stay in place meanwhile. Each record is four little-endian 16-bit words (id,
// type, the length twice), then the text with a zero.
class TextTable {
public:
    TextTable(std::map<uint16_t, std::string> texts, const char* moduleName = "TEST.DLL") {
        for (const auto& [id, text] : texts) {
            size_t length = 8 + text.size() + 1;
            // The length counts header, text and zero, made even; the entry's size is then rounded
            // up to four. "abcd" gives 13, so length 14 and size 16.
            length += length & 1;
            std::string record;
            auto put16 = [&](uint16_t v) {
                record += static_cast<char>(v & 0xFF);
                record += static_cast<char>(v >> 8);
            };
            put16(id);
            put16(RSC_STRING);
            put16(static_cast<uint16_t>(length));
            put16(static_cast<uint16_t>(length));
            record += text;
            record.resize(length, '\0');
            record.resize((record.size() + 3) & ~size_t{3}, '\0');
            entries_.push_back({RSC_STRING, id, static_cast<uint32_t>(data_.size()), static_cast<uint32_t>(record.size())});
            data_ += record;
        }
        // Filled in last, since growing the vector or the string can move their storage.
        dir_ = {ZubResMagic, ZubResVersion, static_cast<uint32_t>(entries_.size()),
                static_cast<uint32_t>(data_.size()), entries_.data(),
                reinterpret_cast<const unsigned char*>(data_.data()), moduleName};
    }
    const ZubResDirectory* Directory() const { return &dir_; }

private:
    std::vector<ZubResEntry> entries_;
    std::string data_;
    ZubResDirectory dir_{};
};
