/*
 * Follows one triggered cutscene from the ride that sets it off to the ride that goes on after it.
 * The fixture loads the scene, looks up the objects the cutscene acts on and keeps plain pointers
 * to them, which the test reads frame by frame. The stages share one test because each needs the
 * state the last one left: reaching the trigger, sampling until the director stops, then checking
 * what was restored. The forward key goes down once and is not released, so the same input that
 * drives the rides also shows that control is blocked in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "cutscenes/stand_in_rider.h"
#include "cutscenes/timeline_trigger_zone.h"
#include "kit/player_input.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/sequencer/cutscene_director.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/shipped_scene_fixture.h"

using namespace Rampart;
using Platform::PlayState;

namespace {

// The shipped intro scene, played headless at 60 frames a second by a player who holds the
// stick forward from the first frame: the rider walks into the trigger, the cutscene takes over,
// and the ride goes on when it hands control back.
class IntroRideTest : public Testing::ShippedSceneTest {
protected:
    // With a fixed step, frame counts stand for time: 60 * 20 frames are 20 seconds.
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        ShippedSceneTest::SetUp();
        // Installed before the scene loads, so the scripted input is in place from the scene's
        // first frame.
        input = &Platform::ScriptedInput::Install(*world);
        world->System<Platform::SceneManager>().LoadScene("Intro Ride");
        // The load completes during this frame, so the lookups below have to come after it.
        world->Frame(k_Frame);
        ASSERT_EQ(Platform::SceneManager::Current().activeScene().name, "Intro Ride");
        director = Find("Intro Cutscene")->Get<Platform::CutsceneDirector>();
        rider = Find("Rider")->Get<StandInRider>();
        player = Fieldkit::PlayerInput::Instance();
        fade = Find("Cutscene HUD/Fade")->Get<Platform::Image>();
        title = Find("Cutscene HUD/Title")->Get<Platform::Text>();
        banner = Find("Paddock/Banner Pole/Banner")->Get<Platform::MeshRenderer>();
        lantern = Find("Paddock/Gate/Lantern/Lantern Light")->Get<Platform::Light>();
        hand = Find("Stable Hand")->Get<Platform::NavAgent>();
        camera = FindRoot("Cutscene Camera")->transform();
        rideCamera = Find("Ride Camera")->transform();
        music = Find("Music")->Get<Platform::AudioSource>();
        mixer = world->System<Platform::AssetLibrary>().Load<Platform::AudioMixer>("intro_ride/mixer");
        // Ends the set-up with a fatal failure if a component is missing, so the test body does
        // not run on null pointers.
        ASSERT_TRUE(director && rider && player && fade && title && banner && lantern && hand && mixer &&
                    music);
    }
    Platform::SceneObject* Find(const char* path) {
        Platform::SceneObject* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Roots switched off are found too.
    Platform::SceneObject* FindRoot(const char* name) {
        for (const auto& r : world->roots())
            if (r->name == name) return r.get();
        ADD_FAILURE() << name;
        return nullptr;
    }
    // The level the mixer's snapshot gives the music group. It is separate from the audio source's
    // own volume, and the test checks both.
    float MusicVolume() const { return mixer->SnapshotVolume(mixer->FindGroup("Music")->index()); }

    Platform::ScriptedInput* input = nullptr;
    Platform::CutsceneDirector* director = nullptr;
    StandInRider* rider = nullptr;
    Fieldkit::PlayerInput* player = nullptr;
    Platform::Image* fade = nullptr;
    Platform::Text* title = nullptr;
    Platform::MeshRenderer* banner = nullptr;
    Platform::Light* lantern = nullptr;
    Platform::NavAgent* hand = nullptr;
    Platform::Transform* camera = nullptr;
    Platform::Transform* rideCamera = nullptr;
    Platform::AudioMixer* mixer = nullptr;
    Platform::AudioSource* music = nullptr;
};

TEST_F(IntroRideTest, TheCutscenePlaysFromItsTriggerToItsEndAndHandsControlBack) {
    const Platform::Vector3 cameraBefore = camera->position();
    input->Press(Platform::KeyCode::W);
    int frames = 0;
    // Waits up to two seconds for the trigger; the check below then demands less than one.
    for (; frames < 120 && director->state() == PlayState::Stopped; ++frames)
        world->Frame(k_Frame);
    ASSERT_EQ(director->state(), PlayState::Playing) << "the rider reached the trigger";
    EXPECT_GT(rider->distanceRidden(), 1.0f) << "the player rode there";
    EXPECT_LT(frames, 60);

    // Through the cutscene, sampled by its own clock.
    bool sawBlack = false, sawTitle = false, sawPlace = false, sawSlowMotion = false, sawGold = false,
         sawLanternFlare = false, sawMusicUp = false, handSent = false, cameraMoved = false;
    float movedWithoutControl = 0.0f;
    int blockedFrames = 0;
    // The 20 second cap keeps a director that does not stop from hanging the test; the state check
    // after the loop then fails.
    for (int i = 0; i < 60 * 20 && director->state() != PlayState::Stopped; ++i) {
        const float before = rider->distanceRidden();
        // A frame counts as blocked when control was off both before and after it. The frames on
        // which control is taken or given back are left out, since the rider may rightly move in
        // them.
        const bool wasBlocked = !player->enabled();
        world->Frame(k_Frame);
        // On the frame that stops the director, its clock and the restored objects no longer
        // describe the cutscene, so nothing is sampled.
        if (director->state() == PlayState::Stopped) break;
        const double t = director->time();
        if (wasBlocked && !player->enabled()) {
            movedWithoutControl += rider->distanceRidden() - before;
            ++blockedFrames;
        }
        sawBlack |= t < 0.4 && fade->color.a > 0.95f;
        sawTitle |= t > 2.0 && t < 3.5 && title->text == "Rampart" && title->fontSize == 96;
        sawPlace |= t > 5.5 && t < 7.0 && title->text == "The Paddock at Dawn";
        sawSlowMotion |=
            t > 5.8 && t < 6.8 && Platform::Math::Approximately(Platform::Time::timeScale(), 0.5f);
        sawGold |=
            t > 5.0 && t < 9.5 && banner->sharedMaterial() && banner->sharedMaterial()->name == "Banner Gold";
        sawLanternFlare |= t > 5.0 && t < 6.5 && lantern->intensity > 2.9f;
        // Needs all three at once: the mixer group raised to about 0, the source playing, and the
        // source's own volume at 0.9.
        sawMusicUp |= t > 2.0 && t < 9.0 && MusicVolume() > -0.01f && music->isPlaying() &&
                      Platform::Math::Approximately(music->volume, 0.9f);
        // A path still being worked out counts too, as the order to walk has already been given.
        handSent |= hand->hasPath() || hand->pathPending();
        cameraMoved |= Platform::Math::Distance(camera->position(), cameraBefore) > 5.0f;
    }
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_TRUE(sawBlack) << "the scene fades in from black";
    EXPECT_TRUE(sawTitle);
    EXPECT_TRUE(sawPlace);
    EXPECT_TRUE(sawSlowMotion);
    EXPECT_TRUE(sawGold) << "the banner switched its material";
    EXPECT_TRUE(sawLanternFlare);
    EXPECT_TRUE(sawMusicUp) << "the mixer moved to the cutscene snapshot";
    EXPECT_TRUE(handSent) << "the stable hand walked to the gate";
    EXPECT_TRUE(cameraMoved);
    // More than 600 frames, which is over ten seconds of the cutscene.
    EXPECT_GT(blockedFrames, 60 * 10) << "the player had no control for most of the cutscene";
    // The sum is compared with zero, so even a slight creep on one blocked frame would show.
    EXPECT_FLOAT_EQ(movedWithoutControl, 0.0f) << "the held stick moved nothing meanwhile";

    // The end: control back, everything the cutscene touched as it was, the hint up.
    EXPECT_TRUE(player->enabled());
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
    EXPECT_EQ(title->text, "");
    EXPECT_EQ(banner->sharedMaterial()->name, "Cloth Red");
    EXPECT_FLOAT_EQ(lantern->intensity, 0.4f);
    // The same reading was above -0.01 during the cutscene, so this shows the mixer really moved
    // back.
    EXPECT_NEAR(MusicVolume(), -8.0f, 1e-3f) << "back on the ride snapshot";
    EXPECT_FLOAT_EQ(music->volume, 0.9f) << "the music keeps the volume it swelled to";
    EXPECT_TRUE(music->isPlaying()) << "the dawn pad plays on";
    const Platform::Transform* behind = Find("Rider/Cam Rider")->transform();
    EXPECT_LT(Platform::Math::Distance(camera->position(), behind->position()), 0.05f)
        << "the camera ends behind the rider";

    // Half a second for the zone to react to the end and for the ride camera to take over.
    for (int i = 0; i < 30; ++i)
        world->Frame(k_Frame);
    EXPECT_TRUE(Find("Cutscene HUD/Ride Hint")->activeSelf()) << "the zone says the cutscene is over";
    EXPECT_FALSE(camera->sceneObject()->activeSelf()) << "the ride camera takes over";
    EXPECT_LT(Platform::Math::Distance(rideCamera->position(), behind->position()), 1.0f)
        << "from about the same place";
    // Taken after that half second, so the ten units below are ridden entirely after the handover.
    const float atEnd = rider->distanceRidden();
    // Stops as soon as the rider is past z = 10, or after six seconds if something holds him up.
    for (int i = 0; i < 60 * 6 && rider->transform()->position().z < 10.0f; ++i)
        world->Frame(k_Frame);
    EXPECT_GT(rider->distanceRidden(), atEnd + 10.0f);
    EXPECT_GE(rider->transform()->position().z, 10.0f) << "the ride goes on through the gate";

    // The zone plays its cutscene once.
    EXPECT_TRUE(Find("Intro Trigger")->Get<TimelineTriggerZone>()->alreadyTriggered());
    // Still stopped after the further ride, so the zone has not started it a second time.
    EXPECT_EQ(director->state(), PlayState::Stopped);
}

}  // namespace
