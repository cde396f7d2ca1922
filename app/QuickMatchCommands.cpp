// expect-sprite, clear-played and expect-played.
#include "app/QuickMatchCommands.h"

#include "app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace bk {
namespace {
using Args = std::vector<std::string>;
using Result = Driver::Result;
}  // namespace

// Registers script commands that compare an object's sprite with a named one and a clip's number
// of starts with an expected count. Each entry gives the usage text, the argument limits, an
// optional check of the arguments and the action. The checks work on the text alone; the actions
// look things up in the running game and return Pass or a Fail that says what was found.
void RegisterQuickMatchCommands(Driver& driver) {
  driver.Register({"expect-sprite", "expect-sprite PATH NAME", 2, 2,
                   [](const Args& a) { return Driver::CheckPath(a[1]); },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     auto* image = o->GetComponent<Image>();
                     if (!image) return Result::Fail(a[1] + " has no image");
                     auto& lib = d.runtime().Service<SpriteLibrary>();
                     const SpriteId want = lib.Find(a[2]);
                     // An unknown name fails on its own, so a typo in the script does not read as
                     // a wrong picture.
                     if (!want) return Result::Fail("no sprite named '" + a[2] + "'");
                     if (image->sprite == want) return Result::Pass();
                     const Sprite* shownSprite = lib.Get(image->sprite);
                     const std::string shown = shownSprite ? shownSprite->name : "none";
                     return Result::Fail("expected sprite '" + a[2] + "', found '" + shown + "'");
                   },
                   true});
  driver.Register({"clear-played", "clear-played", 0, 0, nullptr,
                   [](Driver& d, const Args&) {
                     d.runtime().Service<Audio>().ClearPlayed();
                     return Result::Pass();
                   }});
  driver.Register({"expect-played", "expect-played CLIP N", 2, 2,
                   [](const Args& a) -> std::string {
                     long long n = 0;
                     // "-1" parses as an integer but is refused; "0" is allowed and expects that
                     // the clip did not start.
                     return Driver::IsInt(a[2], &n) && n >= 0 ? std::string() : "'" + a[2] + "' is not a count";
                   },
                   [](Driver& d, const Args& a) {
                     long long want = 0;
                     // Parsed again because the check keeps its number to itself.
                     Driver::IsInt(a[2], &want);
                     const int played = d.runtime().Service<Audio>().CountPlayed(a[1]);
                     // The match is exact, so one start too many fails as well.
                     if (played == want) return Result::Pass();
                     return Result::Fail("expected '" + a[1] + "' started " + a[2] + " times, found " +
                                         std::to_string(played));
                   },
                   true});
}

}  // namespace bk
