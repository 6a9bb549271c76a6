#pragma once

#include "picture.h"
#include "rtfkeywords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace ostrevel {

// Reads a \pict group: its kind and sizes, its data as hex digits or \bin bytes, kept up to a
// bound past which none of it is; then gives the picture, at the size it is drawn.
class RtfPictureReader {
public:
    // A \pict group starts.
    void start();
    void word(const RtfKeywordInfo& info, const std::optional<std::int32_t>& parameter);
    // Hex digits, in pairs, whatever stands between them.
    void hex(std::string_view text);
    void binary(std::string_view bytes);
    // The group has closed: the picture it holds. The reader is ready for the next.
    std::shared_ptr<Picture> finish();

private:
    void keep(std::string_view bytes);

    Picture picture_;
    std::int32_t width_ = 0; // \picw, \pich
    std::int32_t height_ = 0;
    std::int32_t goalWidth_ = 0; // \picwgoal, \pichgoal: twips
    std::int32_t goalHeight_ = 0;
    std::int32_t scaleX_ = 0; // percent; 0: as given
    std::int32_t scaleY_ = 0;
    int pendingNibble_ = -1; // a hex digit waiting for its pair
    bool tooLarge_ = false;
};

} // namespace ostrevel
