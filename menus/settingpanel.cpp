#include "menus/settingpanel.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void settingpanel::OnEnable() {
  if (pd::Slider* s = voulmeslider.get()) pd::AudioListener::volume = s->value();
}

void settingpanel::volumesetting() {
  pd::Slider* s = voulmeslider.get();
  if (!s) return;
  float v = s->value();
  pd::AudioListener::volume = v;
  pd::PlayerRecord::SetFloat(keys::smallPanelVolume, v);
  // The game state's volume is what every dialog restores on closing, and "Volume" what the next
  // launch starts with: without both the change would last only until the next dialog.
  MGameManager::Instance().volume = v;
  pd::PlayerRecord::SetFloat(keys::Volume, v);
}

const pd::MethodTable& settingpanel::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"volumesetting", &settingpanel::volumesetting}});
  return table;
}

}  // namespace game
