#pragma once

#include <string>

struct ImFont;
struct ImDrawList;

namespace Platform {

// The Dear ImGui context of the window: the interface fonts in their atlas, a frame begun and
// ended around the widget drawing and the inspector, and the draw data handed to OpenGL.
class ImGuiLayer {
public:
    // The sizes the interface is drawn in are scaled from these atlas sizes.
    static constexpr float k_AtlasSize = 48.0f;
    static constexpr float k_SmallSize = 16.0f;

    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Loads the fonts and the renderer (needs a current GL context); false with `error` set.
    bool Initialise(std::string& error);
    void BeginFrame(int width, int height, float deltaTime);
    void EndFrame();

    ImFont* regular() const { return m_regular; }
    ImFont* bold() const { return m_bold; }
    ImFont* small() const { return m_small; }
    // Drawn behind ImGui's own windows (the inspector): the game's interface.
    ImDrawList* interfaceList() const;

private:
    bool m_ready = false;
    bool m_inFrame = false;
    ImFont* m_regular = nullptr;
    ImFont* m_bold = nullptr;
    ImFont* m_small = nullptr;
};

}  // namespace Platform
