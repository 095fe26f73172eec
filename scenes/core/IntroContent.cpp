/*
 * Reads intro.json entry by entry into `out`, gathers the problems in one reader, then adds them
 * to `errors` without clearing what is already there.
 */
#include "scenes/core/IntroContent.h"

#include "scenes/CoreContent.h"

namespace game {

bool IntroContent::Parse(const nlohmann::json& doc, std::string_view where, IntroContent& out,
                         std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  // The upper limit for the three lengths, with 0.1 as the lower one: 34 is accepted, 0 and 601
  // are not.
  constexpr double kLongestCutScene = 600.0;  // seconds
  r.Texts(doc, "introLines", "", out.introLines);
  if (const nlohmann::json* clips = r.List(doc, "introClips", "")) out.introClips = content::ReadClips(r, *clips, "introClips");
  r.Number(doc, "openingCutSceneSeconds", "", 0.1, kLongestCutScene, out.openingCutSceneSeconds);
  r.Number(doc, "cityIntroSeconds", "", 0.1, kLongestCutScene, out.cityIntroSeconds);
  r.Number(doc, "stationCutSceneSeconds", "", 0.1, kLongestCutScene, out.stationCutSceneSeconds);
  r.Texts(doc, "menuBackgrounds", "", out.menuBackgrounds, false);
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
