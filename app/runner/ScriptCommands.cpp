/*
 * Fills two maps with the engine's commands and component fields, lets later additions under the
 * same key replace them, and answers lookups with pointers into those maps, or null when nothing
 * matches.
 */
#include "app/runner/ScriptCommands.h"

#include "app/runner/EngineCommands.h"

namespace pd {

ScriptCommands::ScriptCommands() {
  AddEngineCommands([this](const std::string& name, Command c, Checker k) { Add(name, std::move(c), std::move(k)); });
  AddEngineFields([this](const std::string& cls, const std::string& field, ScriptField f) {
    AddField(cls, field, std::move(f));
  });
}

void ScriptCommands::Add(const std::string& name, Command command, Checker checker) {
  commands_[name] = {std::move(command), std::move(checker)};
}

const ScriptCommands::Entry* ScriptCommands::Find(const ScriptLine& l) const {
  // A quoted second word is data, so `expect "hash"` skips the two-word lookup and can only match
  // "expect". The line must hold at least one word.
  if (l.words.size() >= 2 && !l.quoted[1])
    if (auto it = commands_.find(l.words[0] + " " + l.words[1]); it != commands_.end()) return &it->second;
  if (auto it = commands_.find(l.words[0]); it != commands_.end()) return &it->second;
  return nullptr;
}

void ScriptCommands::AddField(const std::string& cls, const std::string& field, ScriptField f) {
  fields_[cls + "." + field] = std::move(f);
}

const ScriptField* ScriptCommands::FindField(const std::string& classDotField) const {
  auto it = fields_.find(classDotField);
  return it == fields_.end() ? nullptr : &it->second;
}

std::string ScriptCommands::FieldsOf(const std::string& cls) const {
  std::string offered;
  // The dot in the prefix keeps class Foo from matching FooBar.speed; Foo.speed is cut at 3 + 1 to
  // give "speed".
  for (const auto& [name, f] : fields_)
    if (name.rfind(cls + ".", 0) == 0) offered += (offered.empty() ? "" : ", ") + name.substr(cls.size() + 1);
  return offered;
}

}  // namespace pd
