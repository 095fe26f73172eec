#pragma once
// content/ui/menus.json: the texts, places, sizes and colours of the menu's screens (the main menu,
// the officer, weapon, start-point and car screens), its dialogs (coins, settings, quit), its focus
// frame, and the pause dialog's settings button and volume slider in the city. The defaults are the
// game's own look; a widget or field the file leaves out or gets wrong keeps its default (and says
// so).
#include "scenes/WidgetDef.h"

namespace game {

struct MenusUiContent : ui::WidgetFile<MenusUiContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kTitleGold{1.f, 0.82f, 0.3f, 1.f};
  static constexpr pd::Color kPanel{0.03f, 0.06f, 0.14f, 0.82f};
  static constexpr pd::Color kMoney{0.45f, 1.f, 0.45f, 1.f};
  // Every dialog: the shade over the screen (only its colour counts) and the box in the middle.
  W dialogShade = W::Image({0.5f, 0.5f}, {0, 0}, pd::Color{0, 0, 0, 0.6f});
  W dialogBox = W::Image({0.5f, 0.5f}, {1200, 760}, kPanel);
  // The gold edges round the focused control: only the colour and the first size (their thickness) count.
  W focusEdge = W::Image({0.5f, 0.5f}, {6, 6}, kTitleGold);
  // A stat bar of the weapon screen: its label, track and fill, each placed by its anchor's offset from the bar's
  // place.
  W statLabel = W::Text("", {-0.11f, 0}, {260, 50}, 32);
  W statTrack = W::Image({0.06f, 0}, {360, 22}, pd::Color{0.1f, 0.1f, 0.15f, 0.9f});
  W statFill = W::Image({0.06f, 0}, {360, 22}, kTitleGold);
  // A settings slider: its label and the slider, placed by their anchors' offsets from the slider's place.
  W sliderLabel = W::Text("", {-0.2f, 0}, {420, 60}, 36);
  W sliderTrack = W::Image({0.08f, 0}, {620, 44}, pd::Color{1, 1, 1, 1});
  // The main menu.
  W play = W::Button("PLAY", {0.5f, 0.6f}, {480, 110});
  W settings = W::Button("SETTINGS", {0.5f, 0.49f}, {480, 100});
  W exit = W::Button("EXIT", {0.5f, 0.395f}, {480, 100});
  W moreGames = W::Button("MORE GAMES", {0.14f, 0.05f}, {320, 76});
  W rateUs = W::Button("RATE US", {0.38f, 0.05f}, {320, 76});
  W privacy = W::Button("PRIVACY", {0.62f, 0.05f}, {320, 76});
  W videos = W::Button("VIDEOS", {0.86f, 0.05f}, {320, 76});
  // The rank screen under the main menu (only its place and size count) and the money.
  W rankScreen = W::Image({0.5f, 0.205f}, {1500, 220}, pd::Color{1, 1, 1, 1});
  W money = W::Text("$0", {0.9f, 0.95f}, {360, 70}, 48, kMoney);
  // The officer screen.
  W characterScreenTitle = W::Text("CHOOSE YOUR OFFICER", {0.5f, 0.93f}, {1600, 100}, 64, kTitleGold);
  W characterUnlockerRank = W::Text("", {0.5f, 0.3f}, {1200, 80}, 40);
  W characterTitle = W::Text("", {0.5f, 0.82f}, {1200, 80}, 48);
  W characterPrev = W::Button("<", {0.3f, 0.55f}, {130, 130});
  W characterNext = W::Button(">", {0.7f, 0.55f}, {130, 130});
  W selectCharacter = W::Button("SELECT", {0.5f, 0.16f}, {420, 110});
  W characterWatchAd = W::Button("WATCH AD", {0.5f, 0.16f}, {420, 110});
  W remainingAds = W::Text("", {0.5f, -0.4f}, {600, 60}, 34);
  W characterBack = W::Button("BACK", {0.1f, 0.08f}, {260, 90});
  // The weapon screen: a button a weapon (labelled with its name), the first at weaponButton's anchor and
  // the others spread right over 60% of the screen; the stat bars' places and labels.
  W weaponScreenTitle = W::Text("CHOOSE YOUR WEAPON", {0.5f, 0.93f}, {1600, 100}, 64, kTitleGold);
  W weaponHighlight = W::Image({0.2f, 0.78f}, {300, 110}, pd::Color{0.45f, 0.9f, 1, 1});
  W weaponButton = W::Button("", {0.2f, 0.78f}, {270, 90});
  W damageBar = W::Text("DAMAGE", {0.24f, 0.58f}, {260, 50}, 32);
  W fireRateBar = W::Text("FIRE RATE", {0.24f, 0.52f}, {260, 50}, 32);
  W rangeBar = W::Text("RANGE", {0.24f, 0.46f}, {260, 50}, 32);
  W weaponRank = W::Text("", {0.5f, 0.34f}, {1200, 80}, 40);
  W selectWeapon = W::Button("SELECT", {0.5f, 0.16f}, {420, 110});
  W price = W::Text("", {0.36f, 0.25f}, {500, 60}, 36);
  W remainingWeaponAds = W::Text("", {0.64f, 0.25f}, {600, 60}, 36);
  W buyWeapon = W::Button("BUY", {0.36f, 0.16f}, {360, 110});
  W weaponWatchAd = W::Button("WATCH AD", {0.64f, 0.16f}, {360, 110});
  W weaponBack = W::Button("BACK", {0.1f, 0.08f}, {260, 90});
  W weaponBackground = W::Image({0.22f, 0.52f}, {760, 260}, pd::Color{0, 0, 0, 0.35f});
  // The start-point screen: a marker a start point over the map (its place is the point's), with its name.
  W spawnScreenTitle = W::Text("CHOOSE WHERE TO START", {0.5f, 0.93f}, {1600, 100}, 64, kTitleGold);
  W spawnPoint = W::Image({0, 0}, {70, 70}, pd::Color{0.9f, 0.15f, 0.15f, 1});
  W spawnPointLabel = W::Text("", {0.5f, 1.5f}, {360, 50}, 30);
  W spawnBack = W::Button("BACK", {0.1f, 0.08f}, {260, 90});
  // The car screen.
  W carScreenTitle = W::Text("CHOOSE YOUR CAR", {0.5f, 0.93f}, {1600, 100}, 64, kTitleGold);
  W carUnlockerRank = W::Text("", {0.5f, 0.3f}, {1200, 80}, 40);
  W carTitle = W::Text("", {0.5f, 0.82f}, {1200, 80}, 48);
  W carPrev = W::Button("<", {0.3f, 0.55f}, {130, 130});
  W carNext = W::Button(">", {0.7f, 0.55f}, {130, 130});
  W selectCar = W::Button("START DUTY", {0.5f, 0.16f}, {420, 110});
  W carWatchAd = W::Button("WATCH AD", {0.5f, 0.16f}, {420, 110});
  W remainingCarAds = W::Text("", {0.5f, -0.4f}, {600, 60}, 34);
  W carBack = W::Button("BACK", {0.1f, 0.08f}, {260, 90});
  // The coin offer, settings and quit dialogs.
  W coinsTitle = W::Text("NOT ENOUGH COINS", {0.5f, 0.78f}, {1100, 100}, 60, kTitleGold);
  W coinsText = W::Text("Earn coins on duty in the city, or unlock it with ads.", {0.5f, 0.55f}, {1100, 80}, 40);
  W coinsClose = W::Button("CLOSE", {0.5f, 0.3f}, {360, 100});
  W settingsTitle = W::Text("SETTINGS", {0.5f, 0.78f}, {1100, 100}, 60, kTitleGold);
  W volume = W::Text("VOLUME", {0.5f, 0.64f}, {420, 60}, 36);
  W sensitivity = W::Text("CAMERA SENSITIVITY", {0.5f, 0.555f}, {420, 60}, 36);
  W trafficDensity = W::Text("TRAFFIC DENSITY", {0.5f, 0.47f}, {420, 60}, 36);
  W resolution = W::Text("RESOLUTION", {0.5f, 0.385f}, {420, 60}, 36);
  W settingsSave = W::Button("SAVE", {0.38f, 0.25f}, {300, 100});
  W settingsReset = W::Button("RESET", {0.5f, 0.25f}, {260, 100});
  W settingsClose = W::Button("CLOSE", {0.62f, 0.25f}, {300, 100});
  W exitTitle = W::Text("QUIT THE GAME?", {0.5f, 0.78f}, {1100, 100}, 60, kTitleGold);
  W exitYes = W::Button("YES", {0.4f, 0.4f}, {300, 110});
  W exitNo = W::Button("NO", {0.6f, 0.4f}, {300, 110});
  // In the city: the pause dialog's settings button, and its own volume slider (the slider takes only a place and a
  // size).
  W pauseSettings = W::Button("SETTINGS", {0.5f, 0.16f}, {360, 110});
  W pauseVolumeLabel = W::Text("VOLUME", {0.3f, 0.05f}, {300, 60}, 34);
  W pauseVolume = W::Image({0.55f, 0.05f}, {600, 40}, pd::Color{1, 1, 1, 1});

  ui::WidgetTable Widgets();
};

}  // namespace game
