/*
 * Forwards the free Application and Screen calls to the ApplicationState of the current engine, so
 * an engine must be running before any of them is used. An address to open passes a check of its
 * scheme, then is recorded, announced and handed to the opener when one is set.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace pd {

void ApplicationState::OpenURL(std::string_view url) {
  std::string u(url);
  // rfind with position 0 matches only at the very start, so the scheme has to lead the address
  // and be written in lower case.
  bool allowed = u.rfind("https://", 0) == 0 || u.rfind("http://", 0) == 0 || u.rfind("mailto:", 0) == 0 ||
                 u.rfind("market://", 0) == 0;
  if (!allowed) {
    Log::Warning("refused to open address of unknown kind: " + u);
    return;
  }
  openedUrls_.push_back(u);
  if (Engine* e = Engine::CurrentOrNull()) e->Announce("open " + u);
  if (opener_) opener_(u);
}

namespace Application {
void OpenURL(std::string_view url) { Engine::Current().application().OpenURL(url); }
const std::string& identifier() { return Engine::Current().application().identifier; }
NetworkReachability internetReachability() { return Engine::Current().application().internetReachability; }
int targetFrameRate() { return Engine::Current().application().targetFrameRate; }
void SetTargetFrameRate(int fps) { Engine::Current().application().targetFrameRate = fps; }
void Quit() { Engine::Current().application().quitRequested = true; }
}  // namespace Application

namespace Screen {
void SetNeverSleep(bool never) { Engine::Current().application().screenNeverSleeps = never; }
int width() { return Engine::Current().application().screenWidth; }
int height() { return Engine::Current().application().screenHeight; }
float dpi() { return Engine::Current().application().screenDpi; }
}  // namespace Screen

}  // namespace pd
