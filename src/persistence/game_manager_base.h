#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "persistence/encrypted_json_saver.h"
#include "persistence/json_saver.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/log.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

// Sets an unreadable save file aside in its folder ("save.unreadable", then ".1", ".2"...) so
// that starting afresh destroys nothing. Logs where it went; throws FileError when it cannot.
void SetAsideUnreadableSaveFile(const std::string& filename);
// The reason a save file did not load, for the log.
void ReportUnreadableSaveFile(const std::string& filename, const std::exception& error);

// The persistent game manager's generic part: the game record (TDataStore, file "save") and the
// player record (TPlayerData, file "psave") with their savers, coins, gems, health and the mixer
// volumes. Both files are rewritten on every change; errors while writing reach the caller of the
// operation that saved.
template <class TGameManager, class TDataStore, class TPlayerData>
class GameManagerBase : public PersistentSingleton<TGameManager> {
public:
    static constexpr const char* k_SavedGameFile = "save";
    static constexpr const char* p_SavedGameFile = "psave";

    // The mixer whose exposed volume parameters (in dB) follow the stored volumes, and the names
    // of those parameters (an empty name is skipped); configured per instance.
    Platform::Ref<Platform::AudioMixer> gameMixer;
    std::string masterVolumeParameter;
    std::string sfxVolumeParameter;
    std::string musicVolumeParameter;

    void OnCreate() override {
        PersistentSingleton<TGameManager>::OnCreate();
        LoadData();
    }

    virtual int GetCurrency() const { return m_DataStore.currency; }
    virtual void AddCurrency(int currency) {
        m_DataStore.currency = Sum(m_DataStore.currency, currency);
        SaveData();
    }
    // No lower bound: callers check that the player can afford it.
    virtual void SubCurrency(int currency) {
        m_DataStore.currency = Sum(m_DataStore.currency, -static_cast<int64_t>(currency));
        SaveData();
    }
    virtual int GetGems() const { return m_DataStore.gems; }
    virtual void AddGems(int currency) {
        m_DataStore.gems = Sum(m_DataStore.gems, currency);
        SaveData();
    }
    virtual void GetVolumes(float& master, float& sfx, float& music) const {
        master = m_DataStore.masterVolume;
        sfx = m_DataStore.sfxVolume;
        music = m_DataStore.musicVolume;
    }
    // Applies the volumes (clamped to 0..1, in dB) to the mixer and, when save is true, stores them
    // as given and saves. Without a mixer nothing is applied, stored or saved.
    virtual void SetVolumes(float master, float sfx, float music, bool save) {
        Platform::AudioMixer* mixer = gameMixer.Get();
        if (!mixer) return;
        if (std::isnan(master) || std::isnan(sfx) || std::isnan(music)) {
            Platform::Log::Error("[GAME] Volumes must be numbers; the volumes stay as they were", this);
            return;
        }
        Apply(*mixer, masterVolumeParameter, master);
        Apply(*mixer, sfxVolumeParameter, sfx);
        Apply(*mixer, musicVolumeParameter, music);
        if (!save) return;
        m_DataStore.masterVolume = master;
        m_DataStore.sfxVolume = sfx;
        m_DataStore.musicVolume = music;
        SaveData();
    }
    virtual int GetHealth() const { return p_DataStore.playerHealth; }
    virtual void AddHealth(int value) {
        p_DataStore.playerHealth = Sum(p_DataStore.playerHealth, value);
        SaveData();
    }

    // The mixer takes the saved volumes without saving them again.
    void OnStart() override {
        SetVolumes(m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume, false);
    }

    // Linear volume 0..1 to -80..0 dB on a logarithmic curve.
    static float LogarithmicDbTransform(float volume) {
        return std::log(volume * 89.0f + 1.0f) / 4.4998097f * 80.0f - 80.0f;
    }

    // The records as they are in memory (tools and tests read them).
    const TDataStore& dataStore() const { return m_DataStore; }
    const TPlayerData& playerDataStore() const { return p_DataStore; }

protected:
    // The game record, then the player record.
    virtual void SaveData() {
        if (!m_DataSaver || !p_DataSaver) {
            Platform::Log::Error("[GAME] Cannot save before the game manager has loaded its records", this);
            return;
        }
        m_DataSaver->Save(&m_DataStore);
        p_DataSaver->Save(&p_DataStore);
    }

    // Both records exist afterwards: missing ones are made fresh and saved; if either file does not
    // read, both records start afresh, and every file that does not read is first set aside.
    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        p_DataSaver = std::make_unique<EncryptedJsonSaver<TPlayerData>>(p_SavedGameFile);
        enum class Step { GameRecord, PlayerRecord, Saving } step = Step::GameRecord;
        try {
            bool fresh = false;
            std::optional<TDataStore> game;
            m_DataSaver->Load(game);
            if (!game) {
                game.emplace();
                fresh = true;
            }
            m_DataStore = std::move(*game);

            step = Step::PlayerRecord;
            std::optional<TPlayerData> player;
            p_DataSaver->Load(player);
            if (!player) {
                player.emplace();
                fresh = true;
            }
            p_DataStore = std::move(*player);

            step = Step::Saving;
            if (fresh) SaveData();
        } catch (const std::exception& e) {
            Platform::Log::Info("Failed to load data, resetting");
            m_DataStore = TDataStore{};
            p_DataStore = TPlayerData{};
            if (step == Step::GameRecord) {
                ReportUnreadableSaveFile(m_DataSaver->filename(), e);
                SetAsideUnreadableSaveFile(m_DataSaver->filename());
                // The reset replaces the player file too, which has not been read yet.
                SetAsideIfUnreadable(*p_DataSaver);
            } else if (step == Step::PlayerRecord) {
                ReportUnreadableSaveFile(p_DataSaver->filename(), e);
                SetAsideUnreadableSaveFile(p_DataSaver->filename());
            }
            SaveData();
        }
    }

    std::unique_ptr<JsonSaver<TDataStore>> m_DataSaver;
    TDataStore m_DataStore;
    std::unique_ptr<JsonSaver<TPlayerData>> p_DataSaver;
    TPlayerData p_DataStore;

private:
    template <class R>
    static void SetAsideIfUnreadable(JsonSaver<R>& saver) {
        try {
            std::optional<R> ignored;
            saver.Load(ignored);
        } catch (const std::exception& e) {
            ReportUnreadableSaveFile(saver.filename(), e);
            SetAsideUnreadableSaveFile(saver.filename());
        }
    }

    // Counts stop at the ends of their range instead of wrapping round.
    static int32_t Sum(int32_t value, int64_t change) {
        const int64_t sum = static_cast<int64_t>(value) + change;
        return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }

    static void Apply(Platform::AudioMixer& mixer, const std::string& parameter, float volume) {
        if (parameter.empty()) return;
        mixer.SetFloat(parameter, LogarithmicDbTransform(Platform::Math::Clamp01(volume)));
    }
};

}  // namespace Rampart
