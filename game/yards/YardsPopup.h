#pragma once
// The saves popup of the game canvas: the newest save slots, each with its thumbnail, name, map
// and date (or why the file cannot be read), and Load, Rename, Export and Delete; "Save yard"
// saves the yard on show into a new slot. Delete asks first. Rename takes the keyboard's text
// (Enter keeps it, Escape drops it) or, on a screen with no keyboard, the letter pad it shows
// over the saves meanwhile; Export writes the slot to the data folder's "exports/" under its
// name.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "yards/YardSlots.h"

namespace engine {
class GameObject;
}

namespace game {

class YardsPopup : public engine::Behaviour {
 public:
  static constexpr int kRows = 4;

  static void Reflect(engine::Fields<YardsPopup>&) {}
  const char* TypeName() const override { return "YardsPopup"; }

  // --- the buttons (a row by its index, as text) ---
  void Open();
  void Close();
  void SaveNew();
  void Load(std::string row);
  void Rename(std::string row);
  void Export(std::string row);
  void Delete(std::string row);
  void ConfirmYes();
  void ConfirmNo();

  // --- the letter pad's keys (a key's letter as text) ---
  void Key(std::string letters);
  void KeyBack() { Backspace(); }
  void KeyEnter() { Enter(); }
  void KeyCancel() { Escape(); }
  void KeyCase();

  // --- the keyboard, while a name is being edited ---
  static void TypeText(const std::string& text);
  static void Backspace();
  static void Enter();
  static void Escape();

  void Refresh();
  const std::vector<YardSlot>& Shown() const { return slots_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const YardSlot* Row(const std::string& row) const;
  engine::GameObject* Find(const std::string& path) const;
  void SetText(const std::string& path, const std::string& text) const;
  // A row of the translation table (its English text; "" for none) with its "{0}" filled in,
  // kept so that a change of language words it again.
  void Status(const std::string& row, const std::string& value = "");
  void OnChangeLanguage();
  const YardSlot* PendingDelete() const;
  void AskDelete(const YardSlot& s) const;
  void ShowEditing() const;
  engine::Routine SaveWithThumbnail(std::string name);

  std::vector<YardSlot> slots_;
  std::string pendingDelete_;
  std::string editing_;  // the file whose name is being edited
  std::string editName_;
  bool lowerCase_ = false;  // the pad's letters
  std::string statusRow_;
  std::string statusValue_;
};

}  // namespace game
