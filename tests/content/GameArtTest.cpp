// The game's sounds and icons: every clip the kit and the game play exists and is audible once
// the game's content is added; the game's icons are drawn by name, and only in a game runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GameIcons.h"
#include "content/GameSounds.h"
#include "engine/audio/AudioClips.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Sprite.h"
#include "game/state/CommonInfo.h"
#include "kit/KitSounds.h"

namespace {

// Checks the sounds and icons that the content code adds to a runtime, using the clip and sprite
// libraries directly. Clips are looked up by name and their samples measured, while icons are
// asked for through StandardSprite, which yields an id whose pixels can then be read. The last
// test walks the real menu and story scenes and inspects the sprite library afterwards, to show
// that naming a picture does not draw it. Each runtime has its own libraries, so what one test
// adds does not reach another.
TEST(GameArt, EveryClipTheGamePlaysExistsAndIsAudible) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  content::AddGameSounds(rt);
  bk::AudioClips& clips = rt.Service<bk::AudioClips>();
  namespace ks = kit::sounds;
  const std::vector<std::string> expected = {
      ks::kShotPistol, ks::kShotSmg, ks::kShotRifle, ks::kShotHeavy, ks::kShotSniper, ks::kShotShotgun,
      ks::kGrenadeBlast, ks::kReload, ks::kDryFire, ks::kDeath, ks::kDeathDrown, ks::kHurt,
      ks::FootstepClipName(0), ks::FootstepClipName(3), content::sounds::kHeadshot, content::sounds::kBombTick,
      content::sounds::kDoneChime, content::sounds::kPickup, content::sounds::kCoin, content::sounds::kUiClick};
  for (const std::string& name : expected) {
    auto clip = clips.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.03) << name;
    EXPECT_LT(clip->length(), 2.0) << name;
    int peak = 0;
    // Loudness is the largest absolute sample; 10000 out of a 16-bit peak of 32767 is roughly 30
    // percent of full scale.
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 10000) << name << " is nearly silent";
  }
  // Both lookups are dereferenced directly because the loop above has already asserted that these
  // clips exist.
  EXPECT_NE(clips.Find(ks::kDeath)->samples, clips.Find(ks::kDeathDrown)->samples);
  struct Case {
    const char* weaponClass;
    const char* clip;
  };
  // "laser" stands for a class with no clip of its own and must fall back to the rifle shot.
  for (const Case& c : {Case{"Pistol", ks::kShotPistol}, Case{"SMG", ks::kShotSmg}, Case{"heavy", ks::kShotHeavy},
                        Case{"sniper", ks::kShotSniper}, Case{"shotgun", ks::kShotShotgun}, Case{"laser", ks::kShotRifle}})
    EXPECT_EQ(content::ShotClipName(c.weaponClass), c.clip) << c.weaponClass;
  // A negative index must still give a usable clip name.
  EXPECT_EQ(ks::FootstepClipName(-1), "footstep3");
}

TEST(GameArt, TheGamesIconsAreDrawnByNameOnlyWhereTheGameAddedThem) {
  const char* names[] = {content::icons::kCoin, content::icons::kGrenade, content::icons::kSkull, content::icons::kBomb};
  bk::Runtime bare;
  bare.log().SetEcho(false);
  // Id 0 means no sprite, which is why real ids start at 1.
  for (const char* name : names) EXPECT_EQ(bk::StandardSprite(bare, name), 0u) << name << " is not the engine's";

  bk::Runtime rt;
  rt.log().SetEcho(false);
  content::AddGameIcons(rt);
  bk::SpriteLibrary& lib = rt.Service<bk::SpriteLibrary>();
  EXPECT_EQ(lib.Count(), 0u) << "nothing drawn before it is asked for";
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const bk::SpriteId id = bk::StandardSprite(rt, name);
    const bk::Sprite* s = lib.Get(id);
    ASSERT_NE(s, nullptr);
    int opaque = 0, clear = 0;
    const std::vector<uint8_t>& px = lib.Pixels(id);
    // Pixels are four bytes each with alpha last, so the walk starts at byte 3. Values from 20 to
    // 200, such as soft edges, count as neither opaque nor clear.
    for (size_t i = 3; i < px.size(); i += 4) {
      opaque += px[i] > 200;
      clear += px[i] < 20;
    }
    EXPECT_GT(opaque, 0) << "empty";
    EXPECT_GT(clear, 0) << "no background";
    EXPECT_EQ(bk::StandardSprite(rt, name), id) << "drawn once";
  }
}

// A run with no renderer paints no art: the menu, its shop and the story's last chapter name
// their pictures, and none of them holds a pixel until something asks for it.
TEST(GameArt, AHeadlessRunNamesItsPicturesButPaintsNone) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  // CommonInfo outlives the runtime, so it is reset here and again at the end to keep state from
  // leaking between tests.
  CommonInfo::ResetToProcessDefaults();
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kMainMenuScene);
  rt.Step();
  if (bk::GameObject* shop = rt.FindObject("WeaponManager")) shop->SetActive(true);
  rt.Step();
  rt.LoadSceneAsync(content::kStoryScene);
  for (int i = 0; i < 5; ++i) rt.Step();
  bk::SpriteLibrary& lib = rt.Service<bk::SpriteLibrary>();
  ASSERT_GT(lib.Count(), 20u);
  size_t paintable = 0;
  // Ids run from 1 up to and including Count.
  for (bk::SpriteId id = 1; id <= lib.Count(); ++id) {
    const bk::Sprite* s = lib.Get(id);
    if (!s->paint) continue;
    ++paintable;
    // Looks at the stored rgba directly instead of calling Pixels, which is how the icon test asks
    // for a picture to be drawn.
    EXPECT_TRUE(s->rgba.empty()) << s->name << " was painted";
  }
  // Without this count the loop could pass by finding no paintable sprite at all.
  EXPECT_GT(paintable, 20u);
  CommonInfo::ResetToProcessDefaults();
}

}  // namespace
