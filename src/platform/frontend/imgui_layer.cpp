/*
 * Sets up the Dear ImGui context with its three fonts and its OpenGL backend, then brackets each
 * frame. Initialise must succeed first: until it sets m_ready, BeginFrame and EndFrame return at
 * once. Between those two m_inFrame is true and interfaceList gives a draw list; EndFrame renders
 * what was gathered and closes that span.
 */
#include "platform/frontend/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/frontend/font_files.h"

namespace Platform {

ImGuiLayer::~ImGuiLayer() {
    if (!m_ready) return;
    if (m_inFrame) ImGui::EndFrame();
    // The backend keeps its state in the context, so it shuts down before the context is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::Initialise(std::string& error) {
    const FontFiles files = FontFiles::Find();
    if (!files.error.empty()) {
        error = files.error;
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the inspector keeps no layout file
    io.LogFilename = nullptr;
    // Pairs of first and last code point, ended by 0. Static because the atlas keeps this pointer
    // and may read it after the function has returned.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x2190,
                                      0x21FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    m_small = io.Fonts->AddFontFromFileTTF(files.regular.c_str(), k_SmallSize, &config, kRanges);
    m_regular = io.Fonts->AddFontFromFileTTF(files.regular.c_str(), k_AtlasSize, &config, kRanges);
    m_bold = io.Fonts->AddFontFromFileTTF(files.bold.c_str(), k_AtlasSize, &config, kRanges);
    if (!m_small || !m_regular || !m_bold) {
        error = "the interface font " + files.regular + " could not be read";
        ImGui::DestroyContext();
        return false;
    }
    io.FontDefault = m_small;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4.0f;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the interface renderer could not start";
        ImGui::DestroyContext();
        return false;
    }
    // Set last: a failure above leaves no context behind, and the destructor must then find this
    // false.
    m_ready = true;
    return true;
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaTime) {
    if (!m_ready) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui needs a positive time step, so a delta of 0 counts as 1/60 second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    m_inFrame = true;
}

void ImGuiLayer::EndFrame() {
    if (!m_ready || !m_inFrame) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    m_inFrame = false;
}

ImDrawList* ImGuiLayer::interfaceList() const {
    return m_inFrame ? ImGui::GetBackgroundDrawList() : nullptr;
}

}  // namespace Platform
