/*
 * Checks the collection helpers of LinqExtensions against plain vectors, a map and small transform
 * trees. Many cases have the action change the collection being walked, because the order in which
 * a walk reads its index and count decides which elements it meets. The rest pin down what comes
 * back for absent elements, empty lists and draws larger than the list.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/game_object.h"
#include "util/LinqExtensions.h"

namespace {

using game::LinqExtensions;

// gtest builds a new fixture for each test, so every test starts with its own context. The objects
// are created without naming that context.
class LinqTest : public ::testing::Test {
 protected:
  // A parent with children "c0".."c{n-1}".
  engine::Transform* Parent(int n, const char* name = "Parent") {
    engine::GameObject* p = engine::GameObject::Create(name);
    for (int i = 0; i < n; ++i)
      engine::GameObject::Create(std::string(1, 'c').append(std::to_string(i)), &p->transform());
    return &p->transform();
  }
  engine::Context ctx;
};

TEST_F(LinqTest, ReverseChildWalkSurvivesTheActionReparentingEveryChild) {
  engine::Transform* from = Parent(5);
  engine::Transform* to = Parent(0, "Elsewhere");
  std::vector<std::string> seen;
  LinqExtensions::ForChildReverse(from, [&](engine::Transform* child) {
    seen.push_back(child->gameObject().name());
    child->SetParent(to);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"c4", "c3", "c2", "c1", "c0"}));
  EXPECT_EQ(from->childCount(), 0);
  EXPECT_EQ(to->childCount(), 5);
}

// Going forward, each removal shifts the rest down while the index moves on. Index 0 takes c0;
// index 1 of c1, c2, c3, c4 is c2; index 2 of c1, c3, c4 is c4; index 3 is past the two left, c1
// and c3.
TEST_F(LinqTest, ForwardChildWalkSkipsEveryOtherChildUnderTheSameAction) {
  engine::Transform* from = Parent(5);
  engine::Transform* to = Parent(0, "Elsewhere");
  std::vector<std::string> seen;
  LinqExtensions::ForChild(from, [&](engine::Transform* child) {
    seen.push_back(child->gameObject().name());
    child->SetParent(to);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"c0", "c2", "c4"}));
  EXPECT_EQ(from->childCount(), 2);

  // Takes the overload that also passes the index. With nothing removed, both remaining children
  // are met.
  std::vector<int> indices;
  LinqExtensions::ForChild(from, [&](int i, engine::Transform*) { indices.push_back(i); });
  EXPECT_EQ(indices, (std::vector<int>{0, 1}));
}

// The first visit empties the parent, so the lower indices of the four no longer exist. The walk
// has to compare its index with the current count before it fetches a child.
TEST_F(LinqTest, ReverseChildWalkToleratesAnActionThatRemovesMoreThanItsChild) {
  engine::Transform* from = Parent(4);
  int visits = 0;
  LinqExtensions::ForChildReverse(from, [&](engine::Transform*) {
    ++visits;
    while (from->childCount() > 0) from->GetChild(0)->SetParent(nullptr);
  });
  EXPECT_EQ(visits, 1);
}

TEST_F(LinqTest, ListWalksReadTheCountAtEveryStep) {
  std::vector<int> list{1, 2, 3};
  std::vector<int> seen;
  // 1 appends 11 and 2 appends 12; neither of those is below 3, so the growth ends. An append may
  // reallocate the vector, so the walk can't rely on iterators taken before the action.
  LinqExtensions::SimpleForEach(list, [&](int v) {
    seen.push_back(v);
    if (v < 3) list.push_back(v + 10);  // appended elements are walked too
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 11, 12}));

  // The reverse list walk lets the action remove the element it is given.
  std::vector<int> items{1, 2, 3, 4};
  std::vector<int> removed;
  LinqExtensions::ForEachReverse(items, [&](int v) {
    removed.push_back(v);
    items.erase(std::find(items.begin(), items.end(), v));
  });
  EXPECT_EQ(removed, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_TRUE(items.empty());

  // An array walk covers the length it was given; an absent action is skipped.
  int arr[] = {5, 6, 7};
  std::vector<std::pair<int, int>> indexed;
  LinqExtensions::SimpleForEach(std::span<int>(arr), [&](int v, int i) { indexed.emplace_back(v, i); });
  EXPECT_EQ(indexed, (std::vector<std::pair<int, int>>{{5, 0}, {6, 1}, {7, 2}}));
  // Calling an empty std::function throws std::bad_function_call, so getting past this line is the
  // check.
  LinqExtensions::SimpleForEach(list, std::function<void(int)>{});
  std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
  int sum = 0;
  LinqExtensions::ForEach(dict, [&](const std::pair<const std::string, int>& kv) { sum += kv.second; });
  EXPECT_EQ(sum, 3);
}

TEST_F(LinqTest, GetAndRemoveOutsideTheListChangesNothing) {
  std::vector<std::string> list{"a", "b", "c"};
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, -1), "");
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, 3), "");
  EXPECT_EQ(list.size(), 3u);
  // An int selects removal by position, a std::string removal by value. Taking "b" leaves "a" and
  // "c", so the last call finds "c" at index 1.
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, 1), "b");
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, std::string("zz")), "");
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, std::string("c")), "c");
  EXPECT_EQ(list, (std::vector<std::string>{"a"}));
}

TEST_F(LinqTest, DrawingMoreThanTheSequenceHoldsFailsWhenWalkedNotWhenCalled) {
  std::vector<int> two{1, 2};
  auto draw = LinqExtensions::GetRandom(two, 3);  // no error yet
  EXPECT_THROW(
      {
        for (int v : draw) (void)v;
      },
      std::logic_error);

  // The draw order is random, so the result is sorted before comparing. Six draws from six
  // elements match only if no position came up twice.
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  std::vector<int> got;
  for (int v : LinqExtensions::GetRandom(many, 6)) got.push_back(v);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, many);  // distinct positions: every element once

  EXPECT_THROW(LinqExtensions::GetRandom(std::vector<int>{}), std::out_of_range);
  EXPECT_EQ(LinqExtensions::GetRandomOrDefault(std::vector<int>{}), 0);
  // Starts at -1 so that an index left unwritten can't pass for a valid position.
  int index = -1;
  int v = LinqExtensions::GetRandom(many, &index);
  EXPECT_EQ(many[static_cast<std::size_t>(index)], v);
  // Factor 0 must give the first element every time. A single evenly random draw would also hit it
  // one time in six, hence the twenty repeats.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(LinqExtensions::GetRandomWithReduceFactor(many, 0.0f), 1);
}

// The flag names the active state to look for. The first transform in that state is returned with
// its state flipped; null means none matched and nothing changed.
TEST_F(LinqTest, FindOnceTogglesTheFirstMatchOnly) {
  engine::Transform* p = Parent(3);
  std::vector<engine::Transform*> list{p->GetChild(0), p->GetChild(1), p->GetChild(2)};
  EXPECT_EQ(LinqExtensions::FindOnce(list, false), nullptr);  // all active: none inactive
  for (auto* t : list) EXPECT_TRUE(t->gameObject().activeSelf());

  EXPECT_EQ(LinqExtensions::FindOnce(list, true), list[0]);  // takes the first active, switches it off
  EXPECT_FALSE(list[0]->gameObject().activeSelf());
  EXPECT_EQ(LinqExtensions::FindOnce(list, false), list[0]);  // and back on
  EXPECT_TRUE(list[0]->gameObject().activeSelf());
}

// The second AddOrUpdate overwrites the value under the same key, so the size stays 1.
TEST_F(LinqTest, DictionaryHelpers) {
  std::map<std::string, int> dict;
  LinqExtensions::AddOrUpdate(dict, std::string("a"), 1);
  LinqExtensions::AddOrUpdate(dict, std::string("a"), 2);
  EXPECT_EQ(dict.size(), 1u);
  EXPECT_EQ(LinqExtensions::GetOrDefault(dict, std::string("a")), 2);
  EXPECT_EQ(LinqExtensions::GetOrDefault(dict, std::string("missing")), 0);
}

}  // namespace
