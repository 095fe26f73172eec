// Damaged content files, as a slip of the pen or a hostile file would make them: every reader
// names the file and the entry, keeps its defaults, never throws, and the scenes that read them
// still build and play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/content/ContentFiles.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistry.h"
#include "scenes/calls/CallsUiContent.h"
#include "scenes/city/CityContent.h"
#include "scenes/core/HudContent.h"
#include "scenes/core/IntroContent.h"
#include "scenes/core/MainPlayPlaces.h"
#include "scenes/core/ScreensContent.h"
#include "scenes/missions/DialogsContent.h"
#include "scenes/menus/MenusUiContent.h"
#include "scenes/navigation/MapUiContent.h"
#include "scenes/police/PoliceUiContent.h"
#include "scenes/progression/ProgressionUiContent.h"
#include "scenes/station/StationUiContent.h"
#include "scenes/vehicles/VehicleHudContent.h"
#include "scenes/weapons/WeaponsUiContent.h"
#include "scenes/core/SoundBoardContent.h"
#include "tests/EngineFixture.h"
#include "tests/ShippedContent.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pd::testing::Joined;
using pd::testing::Shipped;

// One damage to a shipped file: a JSON pointer and the value put there, and what the error must say.
struct Damage {
  // Assigning through a JSON pointer creates a missing object key, so a case can add an entry the
  // file lacks, such as /widgets/passedTitle/txt, as well as overwrite one it has.
  const char* pointer;
  // Held as json so that the type survives: "3" and 3 are different damages, and the first must be
  // refused although it reads like a number.
  json value;
  // Looked up with a substring search, so it may stop early, as "playerSpawnPoints[1]" does when
  // the wording after it does not matter.
  const char* expected;  // a fragment of the error: the entry and what is wrong with it
};

// Works for content types whose static Parse takes a json document, a file name, an output object
// and a list of errors, and returns whether the document was accepted. The undamaged file has to
// parse first: without that, a refusal further down could come from the shipped file and not from
// the damage.
template <class T>
void ExpectEachDamageNamed(const char* relative, const std::vector<Damage>& damages) {
  const std::string file = std::string("content/") + relative;
  {
    T out;
    std::vector<std::string> errors;
    EXPECT_TRUE(T::Parse(Shipped(relative), file, out, errors)) << Joined(errors);
  }
  for (const Damage& d : damages) {
    // The document, the output and the error list are made anew for each damage, so a case is
    // refused for its own entry and no message carries over from the one before.
    json doc = Shipped(relative);
    // Pointer steps become indices in the message: /introClips/1/1 set to "6.5" puts a text into
    // the second slot of the second clip, and the error must then say introClips[1][1].
    doc[json::json_pointer(d.pointer)] = d.value;
    T out;
    std::vector<std::string> errors;
    EXPECT_FALSE(T::Parse(doc, file, out, errors)) << d.pointer << " = " << d.value.dump();
    std::string all = Joined(errors);
    EXPECT_NE(all.find(file + ": "), std::string::npos) << all;
    EXPECT_NE(all.find(d.expected), std::string::npos) << d.pointer << " = " << d.value.dump() << "\n" << all;
  }
}

// The cases cover a wrong type (text, bool, a number where a text or list belongs) and a right
// type out of range: -1 is a number and is still refused. Nested entries must be named down to the
// inner index.
TEST(DamagedContent, IntroNamesTheEntryAndKeepsItsDefaults) {
  ExpectEachDamageNamed<IntroContent>(
      "core/intro.json", {
                             {"/openingCutSceneSeconds", 1e300, "openingCutSceneSeconds: must be a number from 0.1 to 600"},
                             {"/openingCutSceneSeconds", "3", "openingCutSceneSeconds: must be a number"},
                             {"/cityIntroSeconds", -1, "cityIntroSeconds: must be a number"},
                             {"/stationCutSceneSeconds", true, "stationCutSceneSeconds: must be a number"},
                             {"/introLines/0", 5, "introLines[0]: must be a text"},
                             {"/introClips/1/1", "6.5", "introClips[1][1]: must be a number"},
                             {"/introClips/0/1", 1e300, "introClips[0][1]: must be a number"},
                             {"/introClips", 5, "introClips: must be a list"},
                             {"/menuBackgrounds", "menu_back_1", "menuBackgrounds: must be a list"},
                         });
  // The helper throws away what it parsed, so the document is damaged and parsed once more here to
  // look at the value left in the object.
  json doc = Shipped("core/intro.json");
  doc["openingCutSceneSeconds"] = 1e300;
  IntroContent intro;
  std::vector<std::string> errors;
  IntroContent::Parse(doc, "intro", intro, errors);
  // 1e300 is a valid double but far beyond the largest float, about 3.4e38, so storing it
  // unchecked in this float field could not give a usable length.
  EXPECT_EQ(intro.openingCutSceneSeconds, 3.f) << "the default stays, never an infinite length";
}

// 1e39 does not fit a float, while -3e38 does, so the second is caught only by a range check and
// not by a test for infinity. The other cases are a point with two numbers, a text among the
// numbers and an object in place of the list.
TEST(DamagedContent, MainPlayPlacesAreFiniteAndInsideTheCity) {
  ExpectEachDamageNamed<MainPlayPlaces>("core/mainplay.json",
                                        {
                                            {"/playerSpawnPoints/1/0", 1e39, "playerSpawnPoints[1]: must be 3 numbers"},
                                            {"/playerSpawnPoints/1", json::array({1, 2}), "playerSpawnPoints[1]"},
                                            {"/playerSpawnPoints/2/2", "250", "playerSpawnPoints[2]"},
                                            {"/playerSpawnPoints", json::object(), "playerSpawnPoints: must be a list"},
                                            {"/tutorialCarSpawn/1", -3e38, "tutorialCarSpawn: must be 3 numbers"},
                                        });
  json doc = Shipped("core/mainplay.json");
  doc["playerSpawnPoints"][1][0] = 1e39;
  MainPlayPlaces places;
  std::vector<std::string> errors;
  MainPlayPlaces::Parse(doc, "places", places, errors);
  // A bad point is kept as a zero vector and not dropped; dropping it would shift points 2 and 3
  // down by one. This is an ASSERT because the next line indexes the list.
  ASSERT_EQ(places.playerSpawnPoints.size(), 4u) << "the list keeps its indices";
  EXPECT_EQ(places.playerSpawnPoints[1], pd::Vector3{}) << "never a point at 1e39";
}

// A length of 0 is refused along with 1e300. Clips in lists are named by list, clip and slot, as
// in lists.skidClips[0][1], and single ones by key and slot, as in single.SFX[1].
TEST(DamagedContent, SoundBoardClipsAreNamedWithPositiveFiniteLengths) {
  ExpectEachDamageNamed<SoundBoardContent>("core/sounds.json",
                                           {
                                               {"/lists/skidClips/0/1", 1e300, "lists.skidClips[0][1]: must be a number"},
                                               {"/lists/hornClips", 5, "lists.hornClips: must be a list of clips"},
                                               {"/single/SFX", 5, "single.SFX: must be [\"name\", seconds]"},
                                               {"/single/SFX/1", 0, "single.SFX[1]: must be a number"},
                                               {"/lists", json::array(), "lists: must be an object"},
                                           });
}

// A UI file names the widget and its field; the widget keeps the rest of what the file says and
// the game's default for the bad field.
TEST(DamagedContent, UiWidgetsNameTheWidgetAndFieldAndKeepTheirDefaults) {
  // Besides wrong types and ranges (2.5 lies above the anchor's limit of 2, and 12.5 is no whole
  // font size), two cases add misspelt keys, txt and passedTitel. These must be reported, not
  // ignored, and an unknown widget's error goes on to list the names the file may use.
  ExpectEachDamageNamed<HudContent>(
      "ui/hud.json", {
                         {"/widgets/missionTime/anchor", json::array({0.5, 2.5}), "widgets.missionTime.anchor: must be 2 numbers from -1 to 2"},
                         {"/widgets/copBar/size/0", 1e9, "widgets.copBar.size: must be 2 numbers"},
                         {"/widgets/deadTitle/fontSize", 12.5, "widgets.deadTitle.fontSize: must be a whole number"},
                         {"/widgets/bustingBar/color", json::array({1, 0, 0}), "widgets.bustingBar.color: must be 4 numbers"},
                         {"/widgets/passedTitle/text", 5, "widgets.passedTitle.text: must be a text"},
                         {"/widgets/passedTitle/txt", "X", "widgets.passedTitle.txt: is not a widget field"},
                         {"/widgets/passedTitel", json::object(), "widgets.passedTitel: is not a widget of this file (helpButton, "},
                         {"/widgets/helpButton", "?", "widgets.helpButton: must be an object"},
                         {"/widgets", json::array(), "widgets: must be an object"},
                         {"/version", 2, "version: must be 1"},
                     });
  ExpectEachDamageNamed<ScreensContent>("ui/screens.json",
                                        {{"/widgets/menuTitle/fontSize", 1e9, "widgets.menuTitle.fontSize"}});
  ExpectEachDamageNamed<DialogsContent>("ui/dialogs.json",
                                        {{"/widgets/pauseResume/text", 5, "widgets.pauseResume.text: must be a text"}});
  // One widget gets a bad field and a good one together, which shows that a refused field does not
  // take its neighbours down with it.
  json doc = Shipped("ui/hud.json");
  doc["widgets"]["deadTitle"]["fontSize"] = -4;
  doc["widgets"]["deadTitle"]["text"] = "DOWN";
  HudContent hud;
  std::vector<std::string> errors;
  HudContent::Parse(doc, "hud", hud, errors);
  // Compared with a freshly built HudContent and not with a number, so the check still holds when
  // the default size is changed.
  EXPECT_EQ(hud.deadTitle.fontSize, HudContent{}.deadTitle.fontSize) << "the bad field keeps its default";
  EXPECT_EQ(hud.deadTitle.text, "DOWN") << "the good one is taken";
}

// A UI file ships the game's own look, so one that cannot be read leaves the screens as they were.
template <class T>
void ExpectShippedIsTheDefaultLook(const char* relative) {
  T shipped, defaults;
  std::vector<std::string> errors;
  EXPECT_TRUE(T::Parse(Shipped(relative), relative, shipped, errors)) << Joined(errors);
  // The tables are compared position by position, so both objects must list their widgets in the
  // same order. The size check comes first because the loop indexes both tables by the length of
  // one.
  const ui::WidgetTable said = shipped.Widgets(), built = defaults.Widgets();
  ASSERT_EQ(said.size(), built.size());
  for (size_t i = 0; i < said.size(); ++i)
    EXPECT_TRUE(*said[i].second == *built[i].second) << relative << ": " << said[i].first << " differs from the default";
}

// A widget's look is held twice, in the content class's defaults and in its JSON file. Changing
// one without the other fails here, and the message names the file and the widget.
TEST(UiContent, ShippedFilesHoldTheGamesOwnLook) {
  ExpectShippedIsTheDefaultLook<HudContent>("ui/hud.json");
  ExpectShippedIsTheDefaultLook<ScreensContent>("ui/screens.json");
  ExpectShippedIsTheDefaultLook<DialogsContent>("ui/dialogs.json");
  ExpectShippedIsTheDefaultLook<CallsUiContent>("ui/calls.json");
  ExpectShippedIsTheDefaultLook<PoliceUiContent>("ui/police.json");
  ExpectShippedIsTheDefaultLook<VehicleHudContent>("ui/vehicles.json");
  ExpectShippedIsTheDefaultLook<ProgressionUiContent>("ui/progression.json");
  ExpectShippedIsTheDefaultLook<MapUiContent>("ui/map.json");
  ExpectShippedIsTheDefaultLook<StationUiContent>("ui/station.json");
  ExpectShippedIsTheDefaultLook<MenusUiContent>("ui/menus.json");
  ExpectShippedIsTheDefaultLook<WeaponsUiContent>("ui/weapons.json");
}

// This parser returns the controller itself, null when refused, so it cannot go through
// ExpectEachDamageNamed and repeats the same steps: the shipped file must parse, then each damage
// must be refused and named.
TEST(DamagedContent, MessageBoxAnimatorWithWrongTypesIsRefusedNotThrown) {
  const std::string file = "content/core/message_box_animator.json";
  std::vector<std::string> errors;
  EXPECT_NE(pd::AnimatorController::Parse(Shipped("core/message_box_animator.json"), file, errors), nullptr)
      << Joined(errors);
  // Most cases are wrong types, including 1 where true or false is required. "Nowhere" has the
  // right type but matches no state, so references between states have to be checked too.
  const std::vector<Damage> damages = {
      {"/states/1/length", "0.35", "states[1].length: must be a number"},
      {"/states/1/length", 1e300, "states[1].length: must be a number"},
      {"/states/0/loop", 1, "states[0].loop: must be true or false"},
      {"/transitions", 5, "transitions: must be a list"},
      {"/transitions/0", "Open", "transitions[0]: must be an object"},
      {"/name", 5, "name: must be a text"},
      {"/states/3/onEnd", json::array(), "states[3].onEnd: must be a text"},
      {"/states/1/next", "Nowhere", "states[1].next: unknown next state Nowhere"},
      {"/default", 7, "default: must be a text"},
  };
  for (const Damage& d : damages) {
    json doc = Shipped("core/message_box_animator.json");
    doc[json::json_pointer(d.pointer)] = d.value;
    // The list is shared by all passes; without clearing it, a message from an earlier damage
    // could satisfy the search below.
    errors.clear();
    EXPECT_EQ(pd::AnimatorController::Parse(doc, file, errors), nullptr) << d.pointer;
    std::string all = Joined(errors);
    // Stricter than the helper above: the file name and the entry must stand next to each other in
    // one message, not just somewhere in the joined text.
    EXPECT_NE(all.find(file + ": " + d.expected), std::string::npos) << d.pointer << "\n" << all;
  }
}

// The city's parser takes the file's text and gives back a single error string, so each damaged
// document is dumped to text first and the loop is written out here.
TEST(DamagedContent, CitySizesAndPositionsHaveCheckedRanges) {
  const json shipped = Shipped("city/city.json");
  CityContent city;
  std::string error;
  ASSERT_TRUE(CityContent::Parse(shipped.dump(), "content/city/city.json", city, error)) << error;
  // 1e7, 1e30 and 1e38 all fit a float, so these cases need real limits on size, position, yaw and
  // width; 1e39 is the one that does not fit.
  const std::vector<Damage> damages = {
      {"/ground/size/0", 1e7, "ground: size must be 3 numbers from"},
      {"/buildings/0/size/1", 1e30, "buildings[0]: size must be 3 numbers from"},
      {"/buildings/0/center/0", 1e38, "buildings[0]: center must be 3 numbers from"},
      {"/spawns/0/position/2", 1e39, "spawns[0]: position must be 3 numbers from"},
      {"/buildings/0/yaw", 1e30, "buildings[0]: yaw must be a number from -360 to 360"},
      {"/streets/0/width", 1e30, "streets[0]: width must be positive"},
      {"/buildings/0/size/2", "12", "buildings[0]: size must be 3 numbers"},
  };
  for (const Damage& d : damages) {
    json doc = shipped;
    doc[json::json_pointer(d.pointer)] = d.value;
    EXPECT_FALSE(CityContent::Parse(doc.dump(), "content/city/city.json", city, error)) << d.pointer;
    EXPECT_NE(error.find(std::string("content/city/city.json: ") + d.expected), std::string::npos)
        << d.pointer << ": " << error;
  }
}

// A navigation mesh wider than its tiles can number is refused whole, with the reason.
TEST(DamagedContent, NavigationRefusesAnAreaBeyondItsTileLimit) {
  pd::Engine engine(pd::EngineConfig{.seed = 7});
  // The first size is an ordinary number that is merely too wide. The second is just below the
  // largest float, so even doubling it would overflow to infinity, and the limit must hold for
  // both.
  for (float size : {1e5f, 3e38f}) {
    pd::GameObject* ground = engine.CreateObject("ground");
    ground->AddComponent<pd::BoxCollider>(pd::Vector3{size, 1, size});
    ground->AddComponent<pd::NavMeshSource>(pd::NavMesh::WalkableArea);
    pd::NavMesh::Build();
    // No tiles at all, rather than a mesh covering part of the ground.
    EXPECT_EQ(engine.GetSystem<pd::NavigationSystem>()->tileCount(), 0) << size;
    EXPECT_TRUE(engine.log().Contains("tiles of")) << size;
    pd::Destroy(ground);
    // Running a frame after Destroy lets the old ground go before the next size is tried, so each
    // build sees one ground.
    engine.RunFrames(1);
  }
  // The refusal has to show up among the content errors as well as in the engine's log.
  EXPECT_FALSE(pd::ContentFiles::Errors().empty());
}

// ---------------------------------------------------------------------------------------------
// The game on a content folder of its own (PD_CONTENT_DIR): a copy of the shipped one with one
// file damaged.

class ContentRootTest : public ::testing::Test {
 protected:
  // The process id and the test's name make the folder unique, so tests running side by side do
  // not damage each other's copy. The variable is set here, before a test body creates an engine
  // or reads content. The PD_CONTENT_DIR macro is the shipped folder; the environment variable of
  // the same name is the copy.
  ContentRootTest() {
    root_ = fs::temp_directory_path() / ("pd-content-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears a folder left by an earlier run that had the same process id; the recursive copy
    // would otherwise fail on files that already exist.
    fs::remove_all(root_);
    fs::copy(PD_CONTENT_DIR, root_, fs::copy_options::recursive);
    ::setenv("PD_CONTENT_DIR", root_.c_str(), 1);
  }
  // The variable is unset before the folder goes, so it does not point later tests at a deleted
  // path.
  ~ContentRootTest() override {
    ::unsetenv("PD_CONTENT_DIR");
    fs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    // Replaces the whole file. The temporary stream is flushed and closed at the end of the
    // statement, so the text is on disk before anything reads it. It does not create folders: the
    // relative path must lie in one that was copied.
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << text;
  }
  // Inside this fixture and its tests the name hides the Damage struct above, which is why the
  // table of cases further down has a struct of its own.
  void Damage(const std::string& relative, const char* pointer, const json& value) {
    json doc = Shipped(relative);
    doc[json::json_pointer(pointer)] = value;
    Write(relative, doc.dump());
  }
  fs::path root_;
};

TEST_F(ContentRootTest, TheCityIsReadFromTheSameRootAsEverythingElse) {
  json city = Shipped("city/city.json");
  city["name"] = "Elsewhere";
  Write("city/city.json", city.dump());
  // Default takes no path, so the changed name can only reach it through the content root set by
  // the fixture.
  const CityContent* read = CityContent::Default();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, "Elsewhere");
}

// The city's widgets are built from the UI file: what it says is what the player sees.
TEST_F(ContentRootTest, TheHudShowsWhatItsFileSays) {
  // Changes a text and an anchor, then follows each to the component built from it: the Text of
  // the title and the RectTransform of the timer.
  json hud = Shipped("ui/hud.json");
  hud["widgets"]["passedTitle"]["text"] = "JOB DONE";
  hud["widgets"]["missionTime"]["anchor"] = json::array({0.25, 0.75});
  Write("ui/hud.json", hud.dump());
  pd::Engine engine(pd::EngineConfig{.seed = 7});
  InstallGame(engine);
  engine.LoadScene("MainPlay");
  engine.RunFrames(2);
  // An empty list shows that the edited file was accepted, so the values below were read from it
  // and are not defaults.
  EXPECT_TRUE(pd::ContentFiles::Errors().empty());
  pd::GameObject* title = engine.Find("completepanel/title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<pd::Text>()->text, "JOB DONE");
  pd::GameObject* time = engine.Find("mission_time_text");
  ASSERT_NE(time, nullptr);
  // 0.25 and 0.75 are exact in binary, so comparing the vectors for equality needs no tolerance.
  EXPECT_EQ(time->GetComponent<pd::RectTransform>()->anchorMin, (pd::Vector2{0.25f, 0.75f}));
}

TEST_F(ContentRootTest, WrongTypedFilesAreReportedAndTheCityStillPlays) {
  struct Case {
    const char* file;
    const char* pointer;
    json value;
    // The scene to load while the file is damaged; the test expects an error naming that file once
    // it has run.
    const char* scene;
  };
  const std::vector<Case> cases = {
      {"core/message_box_animator.json", "/states/1/length", "0.35", "MainPlay"},
      {"core/message_box_animator.json", "/states/0/loop", 1, "MainPlay"},
      {"core/message_box_animator.json", "/transitions", 5, "MainPlay"},
      {"core/message_box_animator.json", "/name", 5, "MainPlay"},
      {"core/intro.json", "/openingCutSceneSeconds", 1e300, "MainMenu"},
      {"core/intro.json", "/introClips", "none", "MainPlay"},
      {"core/sounds.json", "/single", 5, "MainPlay"},
      {"core/mainplay.json", "/playerSpawnPoints/1/0", 1e39, "MainPlay"},
      {"ui/hud.json", "/widgets/missionTime/anchor", "top", "MainPlay"},
      {"ui/screens.json", "/widgets", 5, "MainMenu"},
      {"ui/dialogs.json", "/widgets/pauseButton/size", "big", "MainPlay"},
      {"station/guard_animator.json", "/states", 5, "PoliceStation"},
      {"ui/menus.json", "/widgets/play/anchor", "middle", "MainMenu"},
  };
  // Each case runs in an engine of its own, created after the damage is written, so the game is
  // installed and the scene built with the damaged file already in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer);
    // Overwrites whatever is in the copy with the shipped file, so each case starts from an
    // undamaged one.
    fs::copy_file(fs::path(PD_CONTENT_DIR) / c.file, root_ / c.file, fs::copy_options::overwrite_existing);
    Damage(c.file, c.pointer, c.value);
    pd::Engine engine(pd::EngineConfig{.seed = 7});
    InstallGame(engine);
    engine.LoadScene(c.scene);
    // Two seconds of play and not just the load, so a refused value that only matters once the
    // scene is running also gets its chance to do harm.
    engine.RunFor(2.0);
    EXPECT_EQ(engine.activeScene(), c.scene);
    ASSERT_FALSE(pd::ContentFiles::Errors().empty());
    // Looks at the first error, so a message left from the previous case would fail this one
    // whenever the two files differ: the list has to start afresh for each engine.
    EXPECT_NE(pd::ContentFiles::Errors().front().find(std::string("content/") + c.file + ": "), std::string::npos)
        << pd::ContentFiles::Errors().front();
    // Puts the shipped file back before the next case, which may damage another file; otherwise
    // two would be damaged at once and the first error could name the wrong one.
    fs::copy_file(fs::path(PD_CONTENT_DIR) / c.file, root_ / c.file, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace game::testing
