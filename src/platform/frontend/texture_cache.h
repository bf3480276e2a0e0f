#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/frontend/gl.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"

namespace Platform {

// The textures on the graphics card, one GL texture per texture asset, uploaded on first use with
// mipmaps, repeat wrapping and linear filtering. A null texture, or one whose pixels cannot be
// had (missing or damaged file: logged once, naming it), gives a 1 x 1 white texture, so whatever
// multiplies by it shows its own colour. Needs a current GL context; frees every GL name in
// Release and on destruction.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture name for drawing the texture (never 0 once a context exists).
    unsigned Acquire(const Texture* texture);
    // The 1 x 1 white texture.
    unsigned white();
    // Frees every GL texture (the next Acquire uploads again).
    void Release();
    // Drops the textures of destroyed assets.
    void Sweep();
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        Ref<Texture> texture;
        GLuint name = 0;  // 0: the white texture stands in
    };
    GLuint Upload(const Texture& texture);

    std::unordered_map<const Texture*, Entry> m_entries;
    std::vector<uint8_t> m_pixels;
    GLuint m_white = 0;
};

}  // namespace Platform
