/*
 * Turns sampled input frames into a text recording and plays such a text back. InputRecorder
 * passes each sample on to its inner source, then stores the result as one JSON line; Text()
 * frames those lines with a header and a closing line that carries a running checksum.
 * InputReplay::Parse walks the same layout in the same order, rebuilding the checksum as it goes,
 * and hands out a replay only if the whole text holds together. The writing and reading halves
 * mirror each other, so a change to the line format, the key letters or what is hashed has to be
 * made in both, with a new k_Version.
 */
#include "platform/input/input_recording.h"

#include <openssl/evp.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/file_io.h"

namespace Platform {

namespace {

// Parse compares both values exactly, so changing either one makes existing recordings unreadable.
constexpr const char* k_Format = "rampart-input";
constexpr int k_Version = 1;
// A recording is at most this large (an hour of frames with room to spare).
constexpr std::size_t k_MaxBytes = 256u * 1024u * 1024u;

// 64-bit FNV-1a. The running hash is passed in and returned, so text can be hashed in pieces: "ab"
// gives the same result as "a" followed by "b". It detects damage and is no proof of origin.
uint64_t Fnv1a(uint64_t h, std::string_view text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the terminating zero. The value is zero-padded to full width, so
    // checksums can be compared as strings.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

// Start files may hold arbitrary bytes, which a JSON string cannot carry because it must be UTF-8;
// hex can.
std::string HexBytes(std::string_view bytes) {
    static const char* k_Digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taken as unsigned so that bytes from 0x80 up do not turn into negative table indexes. 0x4a
    // gives 4 and then a.
    for (unsigned char c : bytes) {
        out += k_Digits[c >> 4];
        out += k_Digits[c & 15];
    }
    return out;
}

// Inverse of HexBytes, accepting just the lower-case digits that it writes. "4a" becomes 4 * 16 +
// 10 = 74. An odd length or a foreign character returns false, and `out` may then hold the part
// decoded so far.
bool FromHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        auto digit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Lists the positions of the set bits, so bits 3 and 7 become [3,7]. The numbers are part of the
// recording format: renumbering the keys changes what older recordings mean.
nlohmann::json Keys(const std::bitset<kKeyCodeCount>& bits) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t k = 0; k < bits.size(); ++k)
        if (bits.test(k)) list.push_back(k);
    return list;
}

// Writes only what differs from an idle frame, which keeps long recordings small; a frame with
// nothing to report becomes {}. ParseFrame relies on this by treating an absent member as idle.
std::string FrameLine(const InputFrame& f) {
    nlohmann::json j = nlohmann::json::object();
    if (f.held.any()) j["h"] = Keys(f.held);
    if (f.pressed.any()) j["p"] = Keys(f.pressed);
    // The presence of "m" is itself the mousePresent flag, so a mouse resting at 0,0 is still
    // written.
    if (f.mousePresent) j["m"] = {f.mousePosition.x, f.mousePosition.y};
    if (f.scrollDelta.x != 0.0f || f.scrollDelta.y != 0.0f) j["s"] = {f.scrollDelta.x, f.scrollDelta.y};
    if (!f.touches.empty()) {
        nlohmann::json touches = nlohmann::json::array();
        // Finger 2 at (10, 20) in state 1 becomes [2,10.0,20.0,1]; the state's number is part of
        // the format.
        for (const RawTouch& t : f.touches)
            touches.push_back({t.fingerId, t.position.x, t.position.y, static_cast<int>(t.state)});
        j["t"] = touches;
    }
    if (!f.text.empty()) j["x"] = f.text;
    return j.dump();
}

// An absent member is fine and leaves `out` as it was, so the caller has to pass cleared bits.
// Negative numbers and positions beyond the bitset are refused before set() is called, which would
// throw on them.
bool ReadKeys(const nlohmann::json& j, const char* name, std::bitset<kKeyCodeCount>& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
        if (!k.is_number_unsigned() || k.get<std::size_t>() >= out.size()) return false;
        out.set(k.get<std::size_t>());
    }
    return true;
}

bool ReadVector(const nlohmann::json& j, const char* name, Vector2& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// Expects a freshly constructed frame, since absent members are not reset. On false the frame may
// be partly filled and should be dropped.
bool ParseFrame(const std::string& line, InputFrame& f) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    if (!ReadKeys(j, "h", f.held) || !ReadKeys(j, "p", f.pressed)) return false;
    f.mousePresent = j.contains("m");
    if (!ReadVector(j, "m", f.mousePosition) || !ReadVector(j, "s", f.scrollDelta)) return false;
    if (auto it = j.find("t"); it != j.end()) {
        if (!it->is_array()) return false;
        for (const auto& t : *it) {
            // The state is checked against 0 to 2 before the cast, so no value outside that range
            // reaches the enum.
            if (!t.is_array() || t.size() != 4 || !t[0].is_number_integer() || !t[1].is_number() ||
                !t[2].is_number() || !t[3].is_number_integer() || t[3].get<int>() < 0 || t[3].get<int>() > 2)
                return false;
            f.touches.push_back({t[0].get<int>(),
                                 {t[1].get<float>(), t[2].get<float>()},
                                 static_cast<RawTouch::State>(t[3].get<int>())});
        }
    }
    if (auto it = j.find("x"); it != j.end()) {
        if (!it->is_string()) return false;
        f.text = it->get<std::string>();
    }
    return true;
}

}  // namespace

// SHA-256 over a fixed prefix and the id, cut to the first 8 bytes, which gives 16 hex digits. The
// same id gives the same text each time, so two checks can be compared; changing the prefix would
// break the match with existing recordings.
std::string DeviceCheck(const std::string& deviceId) {
    const std::string salted = "rampart recording device " + deviceId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(salted.data(), salted.size(), digest, &length, EVP_sha256(), nullptr);
    return HexBytes(std::string_view(reinterpret_cast<const char*>(digest), std::min(length, 8u)));
}

InputRecorder::InputRecorder(InputRecordingHeader header, std::unique_ptr<IInputSource> inner)
    : m_header(std::move(header)), m_inner(std::move(inner)) {}

// The inner source has to fill the frame first, as the line is made from what it left there.
// Without one, the frame is recorded as the caller passed it.
void InputRecorder::Sample(InputFrame& frame) {
    if (m_inner) m_inner->Sample(frame);
    m_lines.push_back(FrameLine(frame));
}

std::string InputRecorder::Text() const {
    nlohmann::json header = {{"format", k_Format},
                             {"version", k_Version},
                             {"build", m_header.build},
                             {"seed", m_header.seed},
                             {"scene", m_header.scene},
                             {"frameTime", m_header.frameTime},
                             {"device", m_header.deviceCheck}};
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [name, bytes] : m_header.startFiles)
        files[name] = HexBytes(bytes);
    header["startFiles"] = files;
    std::string text = header.dump() + "\n";
    // The header is hashed with its newline, the frame lines below without theirs. Parse has to do
    // exactly the same or no checksum would match.
    uint64_t hash = Fnv1a(0xcbf29ce484222325ull, text);
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
        hash = Fnv1a(hash, line);
    }
    // The JSON library sorts object members by name, so this line starts with "checksum" although
    // "frames" is given first. Parse recognises the closing line by that beginning.
    text += nlohmann::json({{"frames", m_lines.size()}, {"checksum", Hex(hash)}}).dump() + "\n";
    return text;
}

// Leaves the recorder unchanged, so it can go on sampling and be saved again. Exceptions from
// building or writing the text become `error` and false.
bool InputRecorder::Save(const std::string& path, std::string& error) const {
    if (path.empty()) {
        error = "no file named for the recording";
        return false;
    }
    try {
        AtomicFileWriter writer(path);
        writer.Write(Text());
        writer.Commit();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::unique_ptr<InputReplay> InputReplay::Load(const std::string& path, const std::string& expectedBuild,
                                               std::string& error) {
    // Two failures are told apart: an exception means the file could not be read, an empty
    // optional that it does not exist.
    std::optional<std::string> text;
    try {
        text = ReadFile(path, k_MaxBytes);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (!text) {
        error = path + ": there is no such recording";
        return nullptr;
    }
    std::string why;
    auto replay = Parse(*text, expectedBuild, why);
    if (!replay) error = path + ": " + why;
    return replay;
}

std::unique_ptr<InputReplay> InputReplay::Parse(const std::string& text, const std::string& expectedBuild,
                                                std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) {
        error = "not a recording (it is empty)";
        return nullptr;
    }
    const nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
    if (!header.is_object()) {
        error = "not a recording, or its header is damaged";
        return nullptr;
    }
    // Format and version come before the other members, so a recording of another version is
    // reported as such and not as a damaged header.
    if (header.value("format", std::string()) != k_Format) {
        error = "not a recording of this game's input";
        return nullptr;
    }
    if (header.value("version", 0) != k_Version) {
        error = "a recording of another format version";
        return nullptr;
    }
    auto replay = std::make_unique<InputReplay>();
    InputRecordingHeader& h = replay->m_header;
    try {
        h.build = header.at("build").get<std::string>();
        h.seed = header.at("seed").get<uint32_t>();
        h.scene = header.at("scene").get<std::string>();
        h.frameTime = header.at("frameTime").get<float>();
        h.deviceCheck = header.at("device").get<std::string>();
        for (const auto& [name, hex] : header.at("startFiles").items())
            if (!FromHex(hex.get<std::string>(), h.startFiles[name])) throw std::runtime_error("start file");
    } catch (const std::exception&) {
        error = "the recording's header is damaged";
        return nullptr;
    }
    // An empty expectedBuild accepts a recording from any build.
    if (!expectedBuild.empty() && h.build != expectedBuild) {
        error = "recorded by another build of the game (" + h.build + "; this one is " + expectedBuild + ")";
        return nullptr;
    }
    // getline has removed the newline that Text() hashed with the header, so it is put back here.
    uint64_t hash = Fnv1a(0xcbf29ce484222325ull, line + "\n");
    bool closed = false;
    while (std::getline(in, line)) {
        // Frame lines use one-letter members, so none of them can be taken for the closing line.
        // Reading stops there, and text after it is ignored.
        if (line.rfind("{\"checksum\"", 0) == 0) {
            const nlohmann::json end = nlohmann::json::parse(line, nullptr, false);
            // The hash covers the header and the frames read so far. A missing frame count
            // defaults to the largest size_t, which no real count equals.
            if (!end.is_object() || end.value("checksum", std::string()) != Hex(hash) ||
                end.value("frames", static_cast<std::size_t>(-1)) != replay->m_frames.size()) {
                error = "the recording is damaged (its checksum does not match)";
                return nullptr;
            }
            closed = true;
            break;
        }
        // A new frame per line, so keys and touches absent from this line cannot carry over from
        // the previous one.
        InputFrame frame;
        if (!ParseFrame(line, frame)) {
            error = "the recording is damaged at frame " + std::to_string(replay->m_frames.size() + 1);
            return nullptr;
        }
        hash = Fnv1a(hash, line);
        replay->m_frames.push_back(std::move(frame));
    }
    // Text that ends between two lines still parses frame by frame; only the absent closing line
    // shows that the rest is gone.
    if (!closed) {
        error = "the recording is cut short (it has no closing line)";
        return nullptr;
    }
    return replay;
}

// Hands out one recorded frame per call. With 2 frames, the second call makes finished() true and
// a third leaves the caller's frame as it is. The mouse position is copied only when a mouse was
// present; otherwise the caller's position stays.
void InputReplay::Sample(InputFrame& frame) {
    if (m_next >= m_frames.size()) return;
    const InputFrame& f = m_frames[m_next++];
    frame.held = f.held;
    frame.pressed = f.pressed;
    frame.mousePresent = f.mousePresent;
    if (f.mousePresent) frame.mousePosition = f.mousePosition;
    frame.scrollDelta = f.scrollDelta;
    frame.touches = f.touches;
    frame.text = f.text;
}

}  // namespace Platform
