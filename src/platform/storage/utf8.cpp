/*
 * Decodes one sequence at a time: the lead byte gives the length, and the finished code point must
 * lie in the range for that length. Empty text is valid.
 */
#include "platform/storage/utf8.h"

#include <cstdint>

namespace Platform {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // Checked before any continuation byte is read: a lead byte wanting 2 more with 2 bytes
        // left in all fails.
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point for each length; C0 AF decodes to 0x2F, below 0x80, so it is
        // overlong.
        static constexpr uint32_t k_Minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < k_Minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace Platform
