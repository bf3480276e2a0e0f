#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "persistence/encrypted_json_saver.h"
#include "persistence/json_saver.h"
#include "persistence/save_writer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/log.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder_lock.h"

namespace Rampart {

// Sets an unreadable save file aside in its folder ("save.unreadable", then ".1", ".2"...) so
// that starting afresh destroys nothing. Logs where it went; throws FileError when it cannot.
void SetAsideUnreadableSaveFile(const std::string& filename);
// Removes what interrupted saves of these files left in their folder, old leftovers only.
void SweepSaveTemporaries(const std::string& gameFile, const std::string& playerFile);
// The reason a save file did not load, for the log.
void ReportUnreadableSaveFile(const std::string& filename, const std::exception& error);

// The persistent game manager's generic part: the game record (TDataStore, file "save") and the
// player record (TPlayerData, file "psave") with their savers, coins, gems, health and the mixer
// volumes. Both files are rewritten on every change; errors while writing reach the caller of the
// operation that saved and leave the records in memory as they are.
//
// Pickups during play (CollectCurrency) save later instead: the records are marked, serialised
// once at the end of the frame and written by a background SaveWriter, so any number of pickups
// in a frame costs that frame no file work and makes one write. What is waiting is flushed when a
// scene has loaded, when the manager goes (quitting) and by FlushSaves; a save made at once drops
// the waiting one first, since it writes a later state.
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
        Platform::World* w = this->world();
        if (auto* scenes = w ? w->template FindSystem<Platform::SceneManager>() : nullptr;
            scenes && PersistentSingleton<TGameManager>::instance() == this)
            scenes->sceneLoaded.Subscribe(this, &GameManagerBase::OnSceneLoaded);
        LoadData();
    }

    void OnLateUpdate() override {
        if (m_SaveSoon) SubmitSave();
        ReportWriteErrors();
    }

    void OnDestroy() override {
        FlushSaves();
        PersistentSingleton<TGameManager>::OnDestroy();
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
    // A coin picked up while playing: added as AddCurrency adds, saved after the frame.
    virtual void CollectCurrency(int currency) {
        m_DataStore.currency = Sum(m_DataStore.currency, currency);
        m_SaveSoon = true;
    }
    // Hands over what waits to be saved and waits until the writer has it on disk; failures are
    // logged ("[GAME] Could not save: ...").
    void FlushSaves() {
        if (m_SaveSoon) SubmitSave();
        m_Writer.Flush();
        ReportWriteErrors();
    }
    // Whether a save waits for the end of the frame; and the sets the background writer wrote.
    bool savePending() const { return m_SaveSoon; }
    uint64_t backgroundSaves() const { return m_Writer.setsWritten(); }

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

    // What went wrong while loading (a file that did not read, a save that failed, a folder in
    // use), one line each; empty when both records were read or made fresh and are on disk.
    const std::string& loadProblems() const { return m_LoadProblems; }
    // Why this manager writes nothing (another game holds the data folder, an unreadable file
    // could not be set aside); empty when it saves.
    const std::string& savingRefused() const { return m_SavingRefused; }

protected:
    // The game record, then the player record. A manager that may not write logs why, once.
    virtual void SaveData() {
        if (!MaySave()) return;
        // This save writes a later state than any the writer holds, and never beside it.
        m_SaveSoon = false;
        m_Writer.DropWaiting();
        m_DataSaver->Save(&m_DataStore);
        p_DataSaver->Save(&p_DataStore);
    }

    // Both records exist afterwards. A record whose file reads is kept as it is; a missing one is
    // made fresh; an unreadable one is set aside and made fresh ("Failed to load data, resetting").
    // Fresh records are saved (the other one is written back unchanged). Nothing is written unless
    // this process holds the data folder and every unreadable file was set aside. A failing save
    // leaves the records in memory as loaded and reaches the caller.
    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        p_DataSaver = std::make_unique<EncryptedJsonSaver<TPlayerData>>(p_SavedGameFile);
        m_LoadProblems.clear();
        m_SavingRefused.clear();
        m_ToldSavingRefused = false;
        ClaimDataFolder();

        bool fresh = false, unreadable = false;
        LoadRecord(*m_DataSaver, m_DataStore, fresh, unreadable);
        LoadRecord(*p_DataSaver, p_DataStore, fresh, unreadable);
        if (unreadable) Platform::Log::Info("Failed to load data, resetting");
        if (!fresh) return;
        try {
            SaveData();
        } catch (const std::exception& e) {
            NoteProblem(std::string("saving the records failed: ") + e.what());
            throw;
        }
    }

    std::unique_ptr<JsonSaver<TDataStore>> m_DataSaver;
    TDataStore m_DataStore;
    std::unique_ptr<JsonSaver<TPlayerData>> p_DataSaver;
    TPlayerData p_DataStore;

private:
    bool MaySave() {
        if (!m_DataSaver || !p_DataSaver) {
            Platform::Log::Error("[GAME] Cannot save before the game manager has loaded its records", this);
            return false;
        }
        if (!m_SavingRefused.empty()) {
            if (!m_ToldSavingRefused)
                Platform::Log::Error("[GAME] Progress is not saved: " + m_SavingRefused, this);
            m_ToldSavingRefused = true;
            return false;
        }
        return true;
    }

    // Serialises both records now (cheap) for the writer to encipher and write.
    void SubmitSave() {
        m_SaveSoon = false;
        if (!MaySave()) return;
        std::vector<PreparedSave> set;
        set.push_back(m_DataSaver->Prepare(&m_DataStore));
        set.push_back(p_DataSaver->Prepare(&p_DataStore));
        m_Writer.Submit(std::move(set));
    }

    void ReportWriteErrors() {
        for (const std::string& e : m_Writer.TakeErrors())
            Platform::Log::Error("[GAME] Could not save: " + e, this);
    }

    void OnSceneLoaded(const Platform::Scene&) { FlushSaves(); }

    void NoteProblem(const std::string& problem) {
        if (!m_LoadProblems.empty()) m_LoadProblems += '\n';
        m_LoadProblems += problem;
    }

    void RefuseSaving(const std::string& why) {
        if (m_SavingRefused.empty()) m_SavingRefused = why;
        NoteProblem(why);
    }

    // Takes the data folder's lock (or learns that another game has it) and sweeps what
    // interrupted saves left there.
    void ClaimDataFolder() {
        const std::string folder = std::filesystem::path(m_DataSaver->filename()).parent_path().string();
        std::string why;
        if (!Platform::DataFolderLock::Acquire(folder, why)) {
            Platform::Log::Error("[GAME] " + why + "; this run reads the saved progress but saves nothing",
                                 this);
            RefuseSaving(why);
            return;
        }
        SweepSaveTemporaries(m_DataSaver->filename(), p_DataSaver->filename());
    }

    // A record whose file reads replaces `record`; otherwise `record` becomes fresh. An unreadable
    // file is set aside first (by the folder's writer only); if that fails, nothing is saved.
    template <class R>
    void LoadRecord(JsonSaver<R>& saver, R& record, bool& fresh, bool& unreadable) {
        std::optional<R> loaded;
        try {
            saver.Load(loaded);
        } catch (const std::exception& e) {
            unreadable = true;
            fresh = true;
            record = R{};
            ReportUnreadableSaveFile(saver.filename(), e);
            NoteProblem(saver.filename() + " did not load: " + e.what());
            if (!m_SavingRefused.empty()) return;
            try {
                SetAsideUnreadableSaveFile(saver.filename());
            } catch (const std::exception& aside) {
                Platform::Log::Error(std::string("[GAME] ") + aside.what(), this);
                RefuseSaving("the unreadable " + saver.filename() +
                             " could not be set aside: " + aside.what());
            }
            return;
        }
        if (!loaded) {
            fresh = true;
            record = R{};
            return;
        }
        record = std::move(*loaded);
    }

    std::string m_LoadProblems;
    std::string m_SavingRefused;
    bool m_ToldSavingRefused = false;
    bool m_SaveSoon = false;
    SaveWriter m_Writer;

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
