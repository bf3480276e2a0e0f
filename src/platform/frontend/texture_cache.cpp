/*
 * Keeps one GL texture for each engine Texture that has been drawn, uploading it on first use.
 * Acquire is the way in: it finds or fills the entry and falls back to a shared white texel, which
 * leaves a material's colour unchanged when multiplied. Sweep drops entries whose texture is gone
 * and Release drops everything. All of this, the destructor included, needs the GL context to be
 * current.
 */
#include "platform/frontend/texture_cache.h"

#include <cstring>
#include <string>

#include "platform/render/texture_files.h"
#include "platform/scene/log.h"

namespace Platform {

TextureCache::~TextureCache() {
    Release();
}

// Can be called repeatedly, and the cache stays usable: the next Acquire uploads again.
void TextureCache::Release() {
    for (auto& [texture, e] : m_entries)
        if (e.name) glDeleteTextures(1, &e.name);
    m_entries.clear();
    if (m_white) glDeleteTextures(1, &m_white);
    m_white = 0;
}

void TextureCache::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.texture.Get()) {
            if (it->second.name) glDeleteTextures(1, &it->second.name);
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned TextureCache::white() {
    if (!m_white) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // GL's default minifying filter expects mipmaps; with the single level here the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_white;
}

// Creating or uploading a texture changes the GL_TEXTURE_2D binding, so bind the returned name
// after this call.
unsigned TextureCache::Acquire(const Texture* texture) {
    if (!texture) return white();
    Entry& e = m_entries[texture];
    // The same address can come back for a new texture after the old one was destroyed.
    if (e.texture.Get() != texture) {
        if (e.name) glDeleteTextures(1, &e.name);
        e.texture = Ref<Texture>(const_cast<Texture*>(texture));
        // A failed upload leaves 0 beside a matching reference, so later calls return white
        // without decoding or logging again.
        e.name = Upload(*texture);
    }
    return e.name ? e.name : white();
}

GLuint TextureCache::Upload(const Texture& texture) {
    int width = 0, height = 0;
    std::string problem;
    if (!TextureFiles::Decode(texture, m_pixels, width, height, problem)) {
        // Content textures with a problem were reported when they were read.
        if (texture.problem.empty())
            Log::Error("[RENDER] The texture " +
                       (texture.file.empty() ? texture.DisplayName() : texture.file) + " cannot be drawn (" +
                       problem + "); its materials show their colour alone");
        return 0;
    }
    // Rows bottom first, as texture coordinates count up from the picture's lower edge.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // A height of 5 swaps rows 0 and 4, then 1 and 3, and leaves row 2.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &m_pixels[static_cast<std::size_t>(y) * row];
        uint8_t* b = &m_pixels[static_cast<std::size_t>(height - 1 - y) * row];
        for (std::size_t i = 0; i < row; ++i)
            std::swap(a[i], b[i]);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    // Unpack alignment is context-wide state, so it goes back to GL's default for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Must follow the upload of level 0, from which the smaller levels are built; the minifying
    // filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

}  // namespace Platform
