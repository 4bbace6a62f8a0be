#include "yards/RegisterYards.h"

#include "engine/serialize.h"
#include "engine/ui/ui_event.h"
#include "yards/YardSystem.h"
#include "yards/YardsPopup.h"

namespace game {

void RegisterYards() {
  engine::RegisterComponent<YardSystem>("YardSystem");
  engine::RegisterComponent<YardsPopup>("YardsPopup");
  using P = YardsPopup;
  engine::RegisterUiMethod<P>("YardsPopup.Open", &P::Open);
  engine::RegisterUiMethod<P>("YardsPopup.Close", &P::Close);
  engine::RegisterUiMethod<P>("YardsPopup.SaveNew", &P::SaveNew);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Load", &P::Load);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Rename", &P::Rename);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Export", &P::Export);
  engine::RegisterUiMethod<P, std::string>("YardsPopup.Delete", &P::Delete);
  engine::RegisterUiMethod<P>("YardsPopup.ConfirmYes", &P::ConfirmYes);
  engine::RegisterUiMethod<P>("YardsPopup.ConfirmNo", &P::ConfirmNo);
}

}  // namespace game
