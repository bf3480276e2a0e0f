#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// The device's unique identifier: stable across runs on one device, different between devices.
// It keys the save files, so it is never logged and never part of an error message.
class SystemInfo {
public:
    // The override when one is set. Otherwise derived from the machine id (/etc/machine-id):
    // that id must not be handed out as it is, so the game uses a keyed hash of it that is
    // specific to this game, 32 lowercase hex digits. Without a usable machine id, 16 strong
    // random bytes in hex are made once and kept in "device-id" in the data folder; a damaged
    // kept id is set aside and replaced (with an error in the log).
    static std::string deviceUniqueIdentifier();
    // The --device-id option (tests, support moving progress between devices). 1 to 256
    // printable ASCII characters, else ArgumentError; empty removes the override.
    static void SetDeviceUniqueIdentifier(const std::string& id);
    // Where the machine id is read (tests point it elsewhere); empty restores /etc/machine-id.
    static void SetMachineIdPath(const std::filesystem::path& path);
    // Forgets the override and everything read (tests).
    static void Reset();
};

}  // namespace Platform
