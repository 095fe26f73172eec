/*
 * Registers two script commands that inspect the sound board's audio sources by object path and
 * clip name. Each registration pairs an action with a check of the line's word count. An empty
 * string means success in both, and other text is the failure or usage message.
 */
#include "scenes/core/SoundCommands.h"

#include "core/MAudioManager.h"
#include "scenes/GameRegistry.h"

namespace game {

namespace {

// Gives null both when the board has no such child and when the child has no audio source.
pd::AudioSource* Channel(pd::Engine& e, const std::string& name) {
  pd::GameObject* go = e.Find("MAudioManager/" + name);
  return go ? go->GetComponent<pd::AudioSource>() : nullptr;
}

// The source's own clip counts only while it is playing, but a one-shot counts as long as
// oneShots() lists it, with no test of isPlaying.
bool Played(const pd::AudioSource& s, const std::string& clip) {
  if (s.clip && s.clip->name == clip && s.isPlaying()) return true;
  for (const pd::SoundStart& shot : s.oneShots())
    if (shot.clip && shot.clip->name == clip) return true;
  return false;
}

}  // namespace

void AddSoundCommands(GameRegistry& r) {
  r.AddCommand(
      "expect sound",
      [](pd::Engine& e, const pd::ScriptLine& l, int&) -> std::string {
        // Words 0 and 1 are "expect" and "sound", so the channel is word 2 and the clip word 3;
        // the four-word check below covers both indexes.
        pd::AudioSource* s = Channel(e, l.words[2]);
        if (!s) return "the sound board has no channel " + l.words[2];
        if (Played(*s, l.words[3])) return "";
        return l.words[2] + " has not played " + l.words[3];
      },
      [](const pd::ScriptLine& l) -> std::string {
        return l.words.size() == 4 ? "" : "expect sound CHANNEL CLIP (a source of the sound board, a clip name)";
      });
  r.AddCommand(
      "print sounds",
      [](pd::Engine& e, const pd::ScriptLine&, int&) -> std::string {
        pd::GameObject* board = e.Find("MAudioManager");
        if (!board) return "there is no sound board";
        for (pd::Transform* child : board->transform().children()) {
          auto* s = child->gameObject()->GetComponent<pd::AudioSource>();
          // Children without an audio source are skipped, not reported.
          if (!s) continue;
          std::string line = "sound " + child->gameObject()->name + ": ";
          line += s->clip ? s->clip->name + (s->isPlaying() ? " playing" : " stopped") : "no clip";
          for (const pd::SoundStart& shot : s->oneShots())
            if (shot.clip) line += ", one-shot " + shot.clip->name;
          e.Announce(line);
        }
        return "";
      },
      [](const pd::ScriptLine& l) -> std::string { return l.words.size() == 2 ? "" : "print sounds"; });
}

}  // namespace game
