#pragma once
// Metafile words written by hand, as another program may write them: the
// header, then each record framed with its size and function.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/gdi/metafile/metafile_records.h"

namespace gdi_test {

using HandRecord = std::pair<uint16_t, std::vector<uint16_t>>;

inline std::vector<uint16_t> MetafileWords(std::initializer_list<HandRecord> records, bool endRecord = true)
{
    using namespace gdi::wmf;
    std::vector<uint16_t> words = {kMemoryMetafile, kHeaderWords, kMetafileVersion, 0, 0, 0, 0, 0, 0};
    for (const auto& [function, params] : records) {
        words.insert(words.end(), {static_cast<uint16_t>(kRecordHeaderWords + params.size()), 0, function});
        words.insert(words.end(), params.begin(), params.end());
    }
    if (endRecord) words.insert(words.end(), {3, 0, META_EOF});
    return words;
}

}  // namespace gdi_test
