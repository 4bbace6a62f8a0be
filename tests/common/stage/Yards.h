#pragma once
// The yards of the frame benchmarks, on the whole shipped play scene with the game canvas up
// (so a frame pays for the interface as a player's does), built from the shipped templates
// and pools through the spawner and the tool system. The map's side walls are taken away and
// a wide floor continues the map's own, at the same height, so wide yards fit.
//
//   FigureField(10)   figures standing 1.4 apart, touching only the floor, and 40 weapons
//                     lying in two layers on both sides of them
//   PiledYard()       a hundred figures (human, zombie, robot in turn), every other one dropped
//                     on its neighbours; weapons and explosives dropped on the pile; ropes and
//                     springs holding figures and items; guns firing bullets over the pile
#include <memory>
#include <vector>

#include "stage/Stage.h"

namespace game {
class CharacterControl;
class GunWeapon;
class ObjectCore;
class ToolCore;
}  // namespace game

namespace scenarios {

struct Yard {
  std::unique_ptr<stage::Stage> stage;
  std::vector<game::CharacterControl*> figures;
  std::vector<game::ObjectCore*> items;  // weapons and explosives
  std::vector<game::GunWeapon*> guns;    // among the items
  std::vector<game::ToolCore*> tools;
  float floor = 0;  // the top of the floor
  bool piled = false;
  int bullets = 0;  // bullets kept in flight by Disturb
  int frame = 0;    // frames Disturb has seen
};

// Both settled (2 s), figures on their feet or on each other.
std::unique_ptr<Yard> FigureField(int figures, int items = 40);
std::unique_ptr<Yard> PiledYard(int figures = 100, int items = 160, int tools = 20, int bullets = 20);

// What happens in the yard before each benchmark frame: in the figure field a light shot on
// one figure every 10th frame; in the piled yard guns fire over the pile until `bullets` fly.
void Disturb(Yard& yard);

int BulletsInFlight(const Yard& yard);

}  // namespace scenarios
