/*
 * Forwards the static preference calls to the PrefsStore of the current world. It keeps no state
 * and adds no checks, so types, refusals and saving are decided in the store.
 */
#include "platform/storage/prefs.h"

#include "platform/scene/world.h"
#include "platform/storage/prefs_store.h"

namespace Platform {

namespace {
// Looked up on every call and never cached, so a reference to one world's store is not used after
// another world becomes current.
PrefsStore& Store() {
    return World::Current().System<PrefsStore>();
}
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}

}  // namespace Platform
