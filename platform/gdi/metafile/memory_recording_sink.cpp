// The memory recording: one compact vector of words, grown a buffer at a
// time (never once per record).

#include <algorithm>

#include "platform/gdi/metafile/recording_sink.h"

namespace gdi {

namespace {

class MemorySink final : public RecordingSink {
public:
    std::size_t capacityWords() const override { return kMaxRecordingWords; }

    bool write(std::span<const uint16_t> words) override
    {
        words_.insert(words_.end(), words.begin(), words.end());
        return true;
    }

    std::optional<wmf::Recording> finish(std::span<const uint16_t, wmf::kHeaderWords> header,
                                         std::optional<POINT> windowExt) override
    {
        if (words_.size() < header.size()) return std::nullopt;
        std::copy(header.begin(), header.end(), words_.begin());
        return wmf::Recording{std::move(words_), nullptr, windowExt};
    }

private:
    std::vector<uint16_t> words_;
};

}  // namespace

std::unique_ptr<RecordingSink> MemoryRecordingSink()
{
    return std::make_unique<MemorySink>();
}

}  // namespace gdi
