#pragma once
// The byte-order mark a text file may start with, as other editors save them:
// a UTF-8 mark is skipped by the readers, a UTF-16 one refuses the file.

#include <cstddef>
#include <string_view>

enum class ByteOrderMark { None, Utf8, Utf16 };

inline ByteOrderMark ByteOrderMarkOf(std::string_view start)
{
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
        return ByteOrderMark::Utf16;
    if (start.starts_with("\xEF\xBB\xBF"))
        return ByteOrderMark::Utf8;
    return ByteOrderMark::None;
}

inline constexpr std::size_t kUtf8MarkSize = 3;
