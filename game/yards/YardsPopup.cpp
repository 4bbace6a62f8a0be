/*
 * Shows the save slots as rows and turns button presses and typed text into slot operations.
 * Refresh reads the folder into slots_ and redraws the rows; a row's buttons send its index as
 * text, which is looked up in that same list. The slot awaiting a delete answer and the one being
 * renamed are remembered by file path, so a new listing cannot shift them to another slot. The
 * keyboard's functions are static: they find the active popup and do nothing unless a rename is
 * under way. Saving runs as a routine because the thumbnail needs frames without the popup.
 */
#include "yards/YardsPopup.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/GameEvent.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/LanguageLocalizationData.h"
#include "yards/YardSystem.h"

namespace game {
namespace fs = std::filesystem;
namespace {

// Counted in bytes, so a letter that UTF-8 writes in two bytes uses two of the 40.
constexpr std::size_t kMaxName = 40;

// A save remembers its map by the map's own name; the home screen's map buttons call two of the
// maps otherwise, and the row should name the map the player picked there.
std::string MapLabel(const std::string& map) {
  if (map == "Default") return "Meadow";
  if (map == "Game") return "City";
  return map;
}

// The first active popup, whether or not a name is being edited; the callers check editing_
// themselves.
YardsPopup* Editing() {
  engine::Context* ctx = engine::Context::TryCurrent();
  if (!ctx) return nullptr;
  for (YardsPopup* p : ctx->FindObjectsOfType<YardsPopup>())
    if (p->gameObject().activeInHierarchy()) return p;
  return nullptr;
}

// The thumbnail's file beside the yard's.
std::string ThumbnailOf(const std::string& file) { return fs::path(file).replace_extension(".png").string(); }

// Null when there is no picture beside the yard. The file is read in binary mode, as it holds
// encoded image bytes.
engine::TexturePtr LoadThumbnail(const std::string& file) {
  std::ifstream in(ThumbnailOf(file), std::ios::binary);
  if (!in) return nullptr;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  return engine::Texture2D::FromEncoded(bytes.data(), bytes.size(), file, error);
}

// A file name made of the player's name: letters, digits, '-' and '_' kept, the rest '_'.
std::string FileNameOf(const std::string& name) {
  // "Yard 3" becomes "Yard_3". The cast matters because std::isalnum is undefined for a negative
  // char.
  std::string out;
  for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out.empty() ? "yard" : out;
}

// The play scene's yards, never a stand-in made for the asking.
YardSystem* Yards() { return YardSystem::HasInstance() ? YardSystem::Instance() : nullptr; }

}  // namespace

// Null when the path is not there; the callers then skip that part of the popup.
engine::GameObject* YardsPopup::Find(const std::string& path) const {
  engine::Transform* t = transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

void YardsPopup::SetText(const std::string& path, const std::string& text) const {
  if (engine::GameObject* go = Find(path))
    if (auto* t = go->GetComponent<engine::Text>()) t->SetText(text);
}

void YardsPopup::Status(const std::string& row, const std::string& value) {
  // The untranslated row and its value are kept, not the finished text, so OnChangeLanguage can
  // word them again.
  statusRow_ = row;
  statusValue_ = value;
  SetText("Panel/Status", row.empty() ? std::string() : LanguageLocalizationData::Translated(row, value));
}

void YardsPopup::OnEnable() {
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Of<&YardsPopup::OnChangeLanguage>(this);
}

void YardsPopup::OnDisable() {
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Of<&YardsPopup::OnChangeLanguage>(this);
}

// Everything the popup words from code, again in the new language.
void YardsPopup::OnChangeLanguage() {
  // Refresh words only the rows, so the status line and an open delete question are each set again
  // after it.
  Refresh();
  Status(statusRow_, statusValue_);
  if (const YardSlot* s = PendingDelete()) AskDelete(*s);
}

// Points into slots_, so it is valid only until the next Refresh. Null when nothing is pending or
// the file is no longer listed.
const YardSlot* YardsPopup::PendingDelete() const {
  for (const YardSlot& s : slots_)
    if (!pendingDelete_.empty() && s.file == pendingDelete_) return &s;
  return nullptr;
}

void YardsPopup::AskDelete(const YardSlot& s) const {
  SetText("Panel/Confirm/Question",
          LanguageLocalizationData::Translated("Delete \"{0}\"? It cannot be brought back.", s.name));
}

const YardSlot* YardsPopup::Row(const std::string& row) const {
  const int i = std::atoi(row.c_str());
  // The sign is tested before the cast, since -1 would turn into a huge index. The pointer is
  // valid until slots_ is next replaced.
  return i >= 0 && static_cast<std::size_t>(i) < slots_.size() ? &slots_[static_cast<std::size_t>(i)] : nullptr;
}

void YardsPopup::Open() {
  gameObject().SetActive(true);
  Refresh();
  Status("");
}

void YardsPopup::Close() {
  // A rename left open is dropped unsaved, and the pad is not up when the popup opens again.
  editing_.clear();
  gameObject().SetActive(false);
}

void YardsPopup::Refresh() {
  YardSystem* yards = Yards();
  slots_ = yards ? yards->Slots() : std::vector<YardSlot>{};
  // Slots past the fourth are listed but get no row. With two slots, rows 0 and 1 are filled and
  // rows 2 and 3 are hidden.
  for (int k = 0; k < kRows; ++k) {
    const std::string row = "Panel/Slots/Slot" + std::to_string(k);
    engine::GameObject* go = Find(row);
    if (!go) continue;
    const bool shown = static_cast<std::size_t>(k) < slots_.size();
    go->SetActive(shown);
    if (!shown) continue;
    const YardSlot& s = slots_[static_cast<std::size_t>(k)];
    SetText(row + "/Name", s.name);
    SetText(row + "/Info", s.readable
                               ? LanguageLocalizationData::Translated(MapLabel(s.map)) + "  ·  " + s.date + "\n" +
                                     LanguageLocalizationData::Translated("{0} objects", std::to_string(s.objects))
                               : LanguageLocalizationData::Translated("Unreadable: {0}", s.reason));
    // An unreadable slot clears the texture, or the row would go on showing the picture of the
    // slot it held before.
    if (engine::GameObject* thumb = Find(row + "/Thumb"))
      if (auto* raw = thumb->GetComponent<engine::RawImage>())
        raw->texture = s.readable ? LoadThumbnail(s.file) : nullptr;
    for (const char* b : {"/Load", "/Rename", "/Export"})
      if (engine::GameObject* button = Find(row + b)) button->SetActive(s.readable);
  }
  if (engine::GameObject* confirm = Find("Panel/Confirm")) confirm->SetActive(!pendingDelete_.empty());
  // Must come after the rows are filled, because it writes the half-typed name over the stored
  // one.
  ShowEditing();
}

void YardsPopup::SaveNew() {
  if (!Yards() || !isActiveAndEnabled()) return;
  // Three slots give "Yard 4". The name is only a label and may occur twice, since slots are told
  // apart by file.
  const std::string name = "Yard " + std::to_string(slots_.size() + 1);
  StartRoutine(SaveWithThumbnail(name));
}

// The thumbnail is the yard without the popup over it: hidden for the frame it is taken from.
engine::Routine YardsPopup::SaveWithThumbnail(std::string name) {
  YardSystem* yards = Yards();
  if (!yards) co_return;
  // Saved before the picture is taken: the thumbnail's name comes from the yard's file, and a
  // failed save leaves no stray picture.
  const std::string file = yards->Save(name);
  if (file.empty()) {
    Status("The yard could not be saved (see the log)");
    co_return;
  }
  engine::GameObject* panel = Find("Panel");
  engine::Image* dim = gameObject().GetComponent<engine::Image>();
  const engine::Color shade = dim ? dim->color : engine::Color{};
  // Only the panel child is switched off. The dimming image sits on the popup's own object, which
  // stays active, so it is made transparent instead and gets its colour back later.
  if (panel) panel->SetActive(false);
  if (dim) dim->color = {0, 0, 0, 0};
  // One frame has to be drawn without the popup before the capture is asked for.
  co_await engine::NextFrame{};
  engine::ScreenCapture::CaptureScreenshot(ThumbnailOf(file));
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (panel) panel->SetActive(true);
  if (dim) dim->color = shade;
  // Comes after the capture, as it loads the new slot's thumbnail from disk.
  Refresh();
  Status("Saved \"{0}\"", name);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterYards.cpp)
void YardsPopup::Load(std::string row) {
  const YardSlot* s = Row(row);
  YardSystem* yards = Yards();
  if (!s || !yards) return;
  // On failure the popup stays open with the message; on success it closes to show the yard.
  if (!yards->Load(s->file)) {
    Status("\"{0}\" cannot be loaded", s->name);
    return;
  }
  Close();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterYards.cpp)
void YardsPopup::Rename(std::string row) {
  const YardSlot* s = Row(row);
  if (!s || !s->readable) return;
  // Copied, because `s` points into slots_ and the next Refresh replaces that list.
  editing_ = s->file;
  editName_ = s->name;
  Status("Type the new name, then OK");
  ShowEditing();
}

void YardsPopup::ShowEditing() const {
  // The pad is visible exactly while editing_ holds a file. The trailing "_" stands for the cursor
  // and is never part of editName_.
  if (engine::GameObject* pad = Find("Panel/Keys")) pad->SetActive(!editing_.empty());
  SetText("Panel/Keys/Name", editName_ + "_");
  for (int k = 0; k < kRows && static_cast<std::size_t>(k) < slots_.size(); ++k)
    if (slots_[static_cast<std::size_t>(k)].file == editing_)
      SetText("Panel/Slots/Slot" + std::to_string(k) + "/Name", editName_ + "_");
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterYards.cpp)
void YardsPopup::Key(std::string letters) {
  // The keys send capital letters whatever their label shows, so the case is applied here, on the
  // popup's own copy.
  if (lowerCase_)
    for (char& c : letters) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  TypeText(letters);
}

void YardsPopup::KeyCase() {
  lowerCase_ = !lowerCase_;
  for (const char* row : {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"})
    for (const char* c = row; *c; ++c) {
      const char shown = lowerCase_ ? static_cast<char>(std::tolower(static_cast<unsigned char>(*c))) : *c;
      // The key objects keep their capital names and only the label changes: "KeyQ" shows "q" in
      // lower case.
      SetText(std::string("Panel/Keys/Key") + *c + "/Label", std::string(1, shown));
    }
}

void YardsPopup::TypeText(const std::string& text) {
  YardsPopup* p = Editing();
  if (!p || p->editing_.empty()) return;
  // Drops control characters such as a newline. The cast keeps UTF-8 bytes from 0x80 up, which
  // would be negative where char is signed.
  for (char c : text)
    if (p->editName_.size() < kMaxName && static_cast<unsigned char>(c) >= 0x20) p->editName_ += c;
  p->ShowEditing();
}

void YardsPopup::Backspace() {
  YardsPopup* p = Editing();
  if (!p || p->editing_.empty() || p->editName_.empty()) return;
  // One character back, whole (a UTF-8 sequence's continuation bytes go with it).
  while (!p->editName_.empty() && (static_cast<unsigned char>(p->editName_.back()) & 0xC0) == 0x80)
    p->editName_.pop_back();
  // Removes the lead byte, or a plain ASCII letter. For "é", stored as 0xC3 0xA9, the loop takes
  // 0xA9 (0xA9 & 0xC0 is 0x80) and this line takes 0xC3; for "a" the loop does nothing.
  if (!p->editName_.empty()) p->editName_.pop_back();
  p->ShowEditing();
}

void YardsPopup::Enter() {
  YardsPopup* p = Editing();
  if (!p || p->editing_.empty()) return;
  std::string error;
  // editing_ is emptied before Refresh, which then hides the pad and shows the name stored in the
  // file.
  const std::string file = std::exchange(p->editing_, std::string());
  if (!p->editName_.empty() && !RenameYardSlot(file, p->editName_, error)) engine::Log::Warning("Yards: " + error);
  p->Refresh();
  p->Status(error.empty() ? "Renamed" : "Not renamed");
}

void YardsPopup::Escape() {
  YardsPopup* p = Editing();
  if (!p || p->editing_.empty()) return;
  // With editing_ empty, Refresh puts the stored name back in the row and hides the pad.
  p->editing_.clear();
  p->Refresh();
  p->Status("");
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterYards.cpp)
void YardsPopup::Export(std::string row) {
  const YardSlot* s = Row(row);
  if (!s) return;
  const std::string folder = (fs::path(engine::Application::persistentDataPath()) / "exports").string();
  // An earlier export is not overwritten: "Yard 3" goes to Yard_3.json, and a second time to
  // Yard_3-2.json.
  const std::string target = FreeJsonPath(folder, FileNameOf(s->name));
  std::string error;
  if (ExportYardSlot(s->file, target, error)) {
    engine::Log::Info("Yards: exported " + s->file + " to " + target);
    Status("Exported to {0}", target);
  } else {
    engine::Log::Warning("Yards: " + error);
    Status("Not exported");
  }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterYards.cpp)
void YardsPopup::Delete(std::string row) {
  const YardSlot* s = Row(row);
  if (!s) return;
  // Nothing is deleted yet; ConfirmYes acts on this path, even if the rows have been listed anew
  // since.
  pendingDelete_ = s->file;
  AskDelete(*s);
  if (engine::GameObject* confirm = Find("Panel/Confirm")) confirm->SetActive(true);
}

void YardsPopup::ConfirmYes() {
  // Emptied first, so that Refresh hides the question whether or not the delete succeeds.
  const std::string file = std::exchange(pendingDelete_, std::string());
  std::string error;
  if (!file.empty() && DeleteYardSlot(file, error)) {
    std::error_code ec;
    // The picture goes only once the yard is gone. The error_code form does not throw for a file
    // error, and a slot with no thumbnail still counts as deleted.
    fs::remove(ThumbnailOf(file), ec);
    Status("Deleted");
  } else if (!file.empty()) {
    engine::Log::Warning("Yards: " + error);
    Status("Not deleted");
  }
  Refresh();
}

void YardsPopup::ConfirmNo() {
  // Refresh hides the question because no path is pending any more.
  pendingDelete_.clear();
  Refresh();
}

}  // namespace game
