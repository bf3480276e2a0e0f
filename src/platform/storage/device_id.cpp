/*
 * Supplies a stable identifier for the device, taken from the first source that gives one. An
 * override wins, then a value derived from the machine id file, then a random one kept in the data
 * folder. The results are cached in a static DeviceState, so the files are not read on every call.
 * The machine id itself is not handed out, only a keyed hash of it.
 */
#include "platform/storage/device_id.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/bytes.h"
#include "platform/storage/file_io.h"
#include "platform/storage/secure_random.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

namespace {

constexpr const char* k_KeptIdFile = "device-id";
constexpr std::size_t k_MaxOverrideLength = 256;
// Written as hex this makes identifiers of 32 characters, both derived and random.
constexpr std::size_t k_IdBytes = 16;

// Fixed for ever: changing it changes every device's identifier and so every save file's key.
constexpr std::array<uint8_t, 16> k_ApplicationId = {0x5b, 0x2e, 0x91, 0xc4, 0x07, 0xd3, 0x4a, 0x68,
                                                     0xa1, 0x3f, 0xe6, 0x1c, 0x88, 0x52, 0x7d, 0xb9};

struct DeviceState {
    std::string overrideId;
    std::filesystem::path machineIdPath = "/etc/machine-id";
    // The derived id is kept once read; a kept random one only for the folder it came from.
    std::string machineDerived;
    // Tells "not looked at yet" from "looked at and nothing usable", which both leave
    // machineDerived empty.
    bool machineChecked = false;
    std::string keptId;
    std::filesystem::path keptFolder;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    static const char* k_Digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0x5b gives '5' and then 'b'.
        out.push_back(k_Digits[b >> 4]);
        out.push_back(k_Digits[b & 15]);
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    // The cast matters, as isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// 32 hex digits (either case) → 16 bytes; an all-zero id counts as missing.
std::optional<SecretBytes> ParseId(std::string_view text) {
    text = Trim(text);
    if (text.size() != 2 * k_IdBytes) return std::nullopt;
    SecretBytes bytes(k_IdBytes);
    bool anySet = false;
    for (std::size_t i = 0; i < k_IdBytes; ++i) {
        int value = 0;
        // For "a7" the value goes from 0 to 10 and then to 10 * 16 + 7 = 167. Any other character
        // rejects the whole text.
        for (char c : text.substr(2 * i, 2)) {
            int digit =
                std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : (std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10 : -1);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        bytes[i] = static_cast<uint8_t>(value);
        anySet = anySet || value != 0;
    }
    if (!anySet) return std::nullopt;
    return bytes;
}

// Every failure, from an unreadable file to a malformed id, gives an empty result, which sends the
// caller on to the kept identifier.
std::optional<std::string> FromMachineId(const std::filesystem::path& path) {
    std::optional<std::string> text;
    try {
        text = ReadFile(path, 4096);
    } catch (const FileError&) {
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    std::optional<SecretBytes> machine = ParseId(*text);
    // A plain string does not wipe itself, unlike the SecretBytes that ParseId returns.
    SecureWipe(text->data(), text->size());
    if (!machine) return std::nullopt;
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The machine id is the key and k_ApplicationId the message. The same machine therefore gives
    // the same result each time, and the id cannot be read back from it. SHA-256 gives 32 bytes,
    // of which the first 16 are used.
    if (!HMAC(EVP_sha256(), machine->data(), static_cast<int>(machine->size()), k_ApplicationId.data(),
              k_ApplicationId.size(), digest.data(), &length) ||
        length < k_IdBytes)
        return std::nullopt;
    std::string id = ToHex(std::span<const uint8_t>(digest.data(), k_IdBytes));
    SecureWipe(digest.data(), digest.size());
    return id;
}

std::string KeptOrNew(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / k_KeptIdFile;
    try {
        if (std::optional<std::string> text = ReadFile(file, 4096)) {
            // Returned as stored apart from outer white space, so the letter case is kept and the
            // identifier stays the same from run to run.
            if (ParseId(*text)) return std::string(Trim(*text));
            // Moved out of the way first, since the write below would replace it.
            std::filesystem::path aside = MoveAside(file, ".damaged");
            Log::Error("[APP] The kept device identifier was damaged; it was set aside as \"" +
                       aside.filename().string() + "\" and a new one was made");
        }
    } catch (const FileError& e) {
        Log::Error(std::string("[APP] Could not read the kept device identifier: ") + e.what());
    }
    // Reached when there is no kept file, when it was damaged or when reading it failed.
    std::string id = ToHex(SecureRandomBytes(k_IdBytes));
    try {
        // Trim removes the line break again on reading. If the write fails, the new id is still
        // returned and serves for this run, but the next start will not find it.
        WriteFileAtomically(file, id + "\n");
    } catch (const FileError& e) {
        Log::Error(std::string("[APP] Could not keep the device identifier: ") + e.what());
    }
    return id;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    DeviceState& s = State();
    if (!s.overrideId.empty()) return s.overrideId;
    if (!s.machineChecked) {
        // Set before the read, so a missing or unusable file is not tried again on each call.
        s.machineChecked = true;
        s.machineDerived = FromMachineId(s.machineIdPath).value_or(std::string());
    }
    if (!s.machineDerived.empty()) return s.machineDerived;
    std::filesystem::path folder = Application::persistentDataPath();
    // The folder is asked for each time, so a changed data path brings in that folder's own
    // identifier.
    if (s.keptId.empty() || s.keptFolder != folder) {
        s.keptId = KeptOrNew(folder);
        s.keptFolder = folder;
    }
    return s.keptId;
}

void SystemInfo::SetDeviceUniqueIdentifier(const std::string& id) {
    // Accepts 0x21 to 0x7e. Bytes from 0x80 up fail as well, whether char is signed or not. An
    // empty id passes and switches the override off.
    bool printable = std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (!printable || id.size() > k_MaxOverrideLength)
        throw ArgumentError("A device identifier must be 1 to 256 printable ASCII characters without spaces",
                            "id");
    State().overrideId = id;
}

void SystemInfo::SetMachineIdPath(const std::filesystem::path& path) {
    DeviceState& s = State();
    s.machineIdPath = path.empty() ? std::filesystem::path("/etc/machine-id") : path;
    // Forgets the earlier result, so the next request reads the new path.
    s.machineChecked = false;
    s.machineDerived.clear();
}

// Only the cached state goes; an identifier file in the data folder stays and is found again.
void SystemInfo::Reset() {
    State() = DeviceState{};
}

}  // namespace Platform
