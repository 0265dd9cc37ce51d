// A place in an editor text: character index in its line and line index.
#pragma once

#include <compare>
#include <cstdint>

struct TextPosition {
    int16_t column = -1;   // character index in the line
    int32_t line = -1;     // from 0

    constexpr TextPosition() = default;
    constexpr TextPosition(int16_t c, int32_t l) : column(c), line(l) {}
    constexpr TextPosition(int c, int32_t l) : column(static_cast<int16_t>(c)), line(l) {}

    constexpr bool IsSet() const { return column != -1 || line != -1; }

    friend constexpr bool operator==(const TextPosition& a, const TextPosition& b) {
        return a.line == b.line && a.column == b.column;
    }
    // By line, then column.
    friend constexpr std::strong_ordering operator<=>(const TextPosition& a, const TextPosition& b) {
        if (a.line != b.line) return a.line <=> b.line;
        return a.column <=> b.column;
    }
};
