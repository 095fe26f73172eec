#pragma once
// Application services: target frame rate, opening an address, the identifier, internet
// reachability, and the screen's size and density.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class ApplicationState {
 public:
  int targetFrameRate = 30;
  // The game's names, set by the game when it is installed.
  std::string identifier;
  std::string version;
  std::string dataFolder;  // the folder under the user's data and configuration directories
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int screenWidth = 1920;
  int screenHeight = 1080;
  float screenDpi = 160.f;
  bool quitRequested = false;
  // The display stays awake while the city is played (the desktop build turns the screen saver off).
  bool screenNeverSleeps = false;
  // Whether the simulated ad services have an ad to show (scripts say "ads ready" / "ads none").
  bool adsReady = true;

  // Records the address and hands it to the opener, if one is set (the desktop build passes it to
  // the system's opener directly, never through a shell). Only http, https and mailto addresses are
  // passed on; anything else is logged and dropped.
  void OpenURL(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void SetOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

 private:
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> opener_;
};

namespace Application {
void OpenURL(std::string_view url);
const std::string& identifier();
NetworkReachability internetReachability();
int targetFrameRate();
void SetTargetFrameRate(int fps);
void Quit();
}  // namespace Application

namespace Screen {
// Keeps the display from sleeping (true) or lets it sleep again.
void SetNeverSleep(bool never);
int width();
int height();
float dpi();
}  // namespace Screen

}  // namespace pd
