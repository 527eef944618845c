#pragma once
// The component-stream format: a component's class, name and published
// properties as tagged values, the form in which window layouts and report
// files keep components. Every value is one tag byte and its payload; all
// integers are little-endian.
#include <cstdint>

enum class TValueTag : std::uint8_t
{
    EndOfList = 0,   // none
    List = 1,        // values up to and including an EndOfList
    Int8 = 2,        // 1 byte, signed
    Int16 = 3,       // 2 bytes, signed
    Int32 = 4,       // 4 bytes, signed
    Extended = 5,    // 10 bytes, 80-bit real
    String = 6,      // length byte, then 8-bit text
    Ident = 7,       // length byte, then ASCII characters
    False = 8,       // none
    True = 9,        // none
    Set = 11,        // short strings, ended by an empty one
    LongString = 12, // 4-byte length, then 8-bit text
    Nil = 13,        // none
    Collection = 14, // per item: List, the item's records, EndOfList; then EndOfList
    WideString = 18, // 4-byte count of UTF-16 code units, then UTF-16LE
    Utf8String = 20, // 4-byte length, then UTF-8
};

// The four bytes every component stream starts with.
inline constexpr char StreamSignature[] = "TPF0";

// Lists and collections deeper than this are refused when reading, so that a
// hostile stream cannot exhaust the call stack.
inline constexpr int MaxStreamNesting = 32;
