/*
 * Connects the saved yards to the rest of the game: components for the data loader, named methods
 * for the UI, and undo hooks for the code that places or removes objects. The popup's methods are
 * bound to its class, whereas undo goes through YardUndo's static call or its current instance.
 * The hooks look that instance up at each call, so they can be set before a YardUndo exists and do
 * nothing while there is none.
 */
#include "yards/RegisterYards.h"

#include "core/UndoLinks.h"
#include "engine/serialize.h"
#include "engine/ui/ui_event.h"
#include "yards/YardSystem.h"
#include "yards/YardUndo.h"
#include "yards/YardsPopup.h"

namespace game {

void RegisterYards() {
  engine::RegisterComponent<YardSystem>("YardSystem");
  engine::RegisterComponent<YardsPopup>("YardsPopup");
  using P = YardsPopup;
  engine::RegisterUiMethod<P>("YardsPopup.Open", &P::Open);
  engine::RegisterUiMethod<P>("YardsPopup.Close", &P::Close);
  engine::RegisterUiMethod<P>("YardsPopup.SaveNew", &P::SaveNew);
  // The std::string variants pass one text argument from the UI to the method; the others take
  // none.
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Load", &P::Load);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Rename", &P::Rename);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Export", &P::Export);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Delete", &P::Delete);
  engine::RegisterUiMethod<P>("YardsPopup.ConfirmYes", &P::ConfirmYes);
  engine::RegisterUiMethod<P>("YardsPopup.ConfirmNo", &P::ConfirmNo);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Key", &P::Key);
  engine::RegisterUiMethod<P>("YardsPopup.KeyBack", &P::KeyBack);
  engine::RegisterUiMethod<P>("YardsPopup.KeyEnter", &P::KeyEnter);
  engine::RegisterUiMethod<P>("YardsPopup.KeyCancel", &P::KeyCancel);
  engine::RegisterUiMethod<P>("YardsPopup.KeyCase", &P::KeyCase);

  engine::RegisterComponent<YardUndo>("YardUndo");
  // The undo button reaches the play scene's history, which lives outside the canvas.
  engine::UiMethodRegistry::Instance().Add("YardUndo.Undo",
                                           {engine::UiArgKind::None, [](engine::GameObject&, const engine::Json&) {
                                              // Neither the calling object nor the argument
                                              // matters here, and the result is true even if
                                              // nothing was undone.
                                              YardUndo::UndoLast();
                                              return true;
                                            }});
  auto undo = [] { return YardUndo::HasInstance() ? YardUndo::Instance() : nullptr; };
  // Each hook is assigned, not added, so registering again leaves one callback per event.
  UndoLinks& links = UndoLinks::Get();
  links.Placed = [undo](engine::GameObject& go) {
    if (YardUndo* u = undo()) u->Placed(go);
  };
  links.Removing = [undo](engine::GameObject& go) {
    if (YardUndo* u = undo()) u->Removing(go);
  };
  links.Clearing = [undo] {
    if (YardUndo* u = undo()) u->Clearing();
  };
  links.ToolPlaced = [undo](engine::GameObject& go) {
    if (YardUndo* u = undo()) u->ToolPlaced(go);
  };
  links.ToolRemoving = [undo](engine::GameObject& go) {
    if (YardUndo* u = undo()) u->ToolRemoving(go);
  };
}

}  // namespace game
