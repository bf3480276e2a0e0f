#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Texture;

// Pictures in content: `content/textures/NAME.png` is the texture asset "textures/NAME". Headless
// only the PNG's header is read (its size); the window decodes the pixels when it first draws
// one. A missing or damaged file still gives a texture, carrying its problem (logged once, with
// the file's path): materials keep working and draw with their colour alone.
class TextureFiles {
public:
    // The texture of a PNG file, made once per path and kept for the run.
    static Texture* Load(const std::string& path, const std::string& name);
    // The texture's pixels as RGBA rows, top row first (its own, or decoded from its file);
    // false with the reason in `problem`.
    static bool Decode(const Texture& texture, std::vector<uint8_t>& rgba, int& width, int& height,
                       std::string& problem);
};

}  // namespace Platform
