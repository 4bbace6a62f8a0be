#pragma once
// Iteration and selection helpers over arrays, lists, dictionaries, sequences and the direct
// children of a transform. The walks differ in ways that matter to callers:
//  - array walks (std::span, std::array) run over the length they were given;
//  - list walks (std::vector) read the count again before every step, so elements appended by
//    the action are walked too, and a removal shifts the next element under the index;
//  - reverse walks read the count once and go from the last index down, so the action may
//    remove the element it is given without the walk skipping the next one.
// An absent action is skipped element by element (the walk still reads every element). The
// action receives a copy of the element: for handles and pointers that is the object itself.
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/random.h"
#include "engine/transform.h"
#include "util/StaticVariable.h"

namespace game {

class LinqExtensions {
  template <class T>
  using Each = std::type_identity_t<std::function<void(T)>>;
  template <class T>
  using EachIndexed = std::type_identity_t<std::function<void(T, int)>>;

 public:
  // --- forward walks ---
  template <class T>
  static void SimpleForEach(std::span<T> _array, const Each<T>& action) {
    for (std::size_t i = 0; i < _array.size(); ++i) {
      T element = _array[i];
      if (action) action(element);
    }
  }
  template <class T, std::size_t N>
  static void SimpleForEach(std::array<T, N>& _array, const Each<T>& action) {
    SimpleForEach(std::span<T>(_array), action);
  }
  template <class T>
  static void SimpleForEach(std::vector<T>& _array, const Each<T>& action) {
    for (std::size_t i = 0; i < _array.size(); ++i) {
      T element = _array[i];
      if (action) action(element);
    }
  }
  template <class T>
  static void SimpleForEach(std::span<T> _array, const EachIndexed<T>& action) {
    for (std::size_t i = 0; i < _array.size(); ++i) {
      T element = _array[i];
      if (action) action(element, static_cast<int>(i));
    }
  }
  template <class T, std::size_t N>
  static void SimpleForEach(std::array<T, N>& _array, const EachIndexed<T>& action) {
    SimpleForEach(std::span<T>(_array), action);
  }
  template <class T>
  static void SimpleForEach(std::vector<T>& _array, const EachIndexed<T>& action) {
    for (std::size_t i = 0; i < _array.size(); ++i) {
      T element = _array[i];
      if (action) action(element, static_cast<int>(i));
    }
  }

  // --- reverse walks ---
  template <class T>
  static void ForEachReverse(std::vector<T>& arr, const Each<T>& action) {
    const std::size_t count = arr.size();
    for (std::size_t i = count; i-- > 0;) {
      if (i >= arr.size()) continue;  // the action took away more than its own element
      T element = arr[i];
      if (action) action(element);
    }
  }
  template <class T>
  static void ForEachReverse(std::span<T> arr, const Each<T>& action) {
    for (std::size_t i = arr.size(); i-- > 0;) {
      T element = arr[i];
      if (action) action(element);
    }
  }

  // --- any sequence ---
  template <std::ranges::input_range R>
  static void ForEach(R&& enumerable, const Each<std::ranges::range_value_t<R>>& action) {
    for (auto&& element : enumerable) {
      std::ranges::range_value_t<R> copy = element;
      if (action) action(copy);
    }
  }
  template <std::ranges::input_range R>
  static void ForEach(R&& enumerable, const EachIndexed<std::ranges::range_value_t<R>>& action) {
    int index = 0;
    for (auto&& element : enumerable) {
      std::ranges::range_value_t<R> copy = element;
      if (action) action(copy, index);
      ++index;
    }
  }

  // --- the direct children of a transform ---
  static void ForChild(const engine::Transform* _parent, const std::function<void(engine::Transform*)>& action) {
    for (int i = 0; i < _parent->childCount(); ++i) {
      engine::Transform* child = _parent->GetChild(i);
      if (action) action(child);
    }
  }
  static void ForChild(const engine::Transform* _parent, const std::function<void(int, engine::Transform*)>& action) {
    for (int i = 0; i < _parent->childCount(); ++i) {
      engine::Transform* child = _parent->GetChild(i);
      if (action) action(i, child);
    }
  }
  static void ForChildReverse(const engine::Transform* parent, const std::function<void(engine::Transform*)>& action) {
    const int count = parent->childCount();
    for (int i = count - 1; i >= 0; --i) {
      if (i >= parent->childCount()) continue;  // the action took away more than its own child
      engine::Transform* child = parent->GetChild(i);
      if (action) action(child);
    }
  }

  // --- dictionaries ---
  template <class Map, class K, class V>
  static void AddOrUpdate(Map& dict, const K& key, V&& val) {
    dict.insert_or_assign(key, std::forward<V>(val));
  }
  template <class Map, class K>
  static typename Map::mapped_type GetOrDefault(const Map& dict, const K& key) {
    auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type{} : it->second;
  }

  // --- random selection (the context's random numbers) ---
  // Throws std::out_of_range for an empty sequence: a caller's error.
  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> GetRandom(R&& enumerable) {
    int index = 0;
    return GetRandom(std::forward<R>(enumerable), &index);
  }
  // The same, also giving the chosen position through `index`.
  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> GetRandom(R&& enumerable, int* index) {
    std::vector<std::ranges::range_value_t<R>> list(std::ranges::begin(enumerable), std::ranges::end(enumerable));
    if (list.empty()) throw std::out_of_range("GetRandom of an empty sequence");
    int at = engine::Random::Range(0, static_cast<int>(list.size()));
    if (index) *index = at;
    return list[static_cast<std::size_t>(at)];
  }

  // `count` elements at distinct positions, drawn without replacement as the sequence is
  // walked. Nothing happens until the first walk, which throws std::logic_error when the
  // source has fewer than `count` elements.
  template <class T>
  class RandomDraw {
   public:
    RandomDraw(std::vector<T> source, int count) : source_(std::move(source)), count_(count) {}

    class iterator {
     public:
      using value_type = T;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      iterator(std::shared_ptr<std::vector<T>> work, int left) : work_(std::move(work)), left_(left) { Pick(); }
      const T& operator*() const { return current_; }
      iterator& operator++() {
        --left_;
        Pick();
        return *this;
      }
      void operator++(int) { ++*this; }
      bool operator==(std::default_sentinel_t) const { return left_ <= 0; }

     private:
      void Pick() {
        if (left_ <= 0) return;
        auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(work_->size())));
        current_ = (*work_)[at];
        work_->erase(work_->begin() + static_cast<std::ptrdiff_t>(at));
      }
      std::shared_ptr<std::vector<T>> work_;
      int left_ = 0;
      T current_{};
    };

    iterator begin() const {
      if (count_ <= 0) return {};
      if (static_cast<int>(source_.size()) < count_)
        throw std::logic_error("GetRandom: the sequence has fewer elements than asked for");
      return iterator(std::make_shared<std::vector<T>>(source_), count_);
    }
    std::default_sentinel_t end() const { return {}; }

   private:
    std::vector<T> source_;
    int count_;
  };
  template <std::ranges::input_range R>
  static RandomDraw<std::ranges::range_value_t<R>> GetRandom(R&& enumerable, int count) {
    return {std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(enumerable), std::ranges::end(enumerable)),
            count};
  }

  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> GetRandomOrDefault(R&& enumerable) {
    if (std::ranges::empty(enumerable)) return {};
    return GetRandom(std::forward<R>(enumerable));
  }

  // Weights 1, factor, factor², … : a factor below 1 favours the first elements, 1 is uniform.
  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> GetRandomWithReduceFactor(R&& enumerable, float factor) {
    std::vector<std::ranges::range_value_t<R>> list(std::ranges::begin(enumerable), std::ranges::end(enumerable));
    if (list.empty()) throw std::out_of_range("GetRandomWithReduceFactor of an empty sequence");
    std::vector<float> weights(list.size());
    float sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      weights[i] = i == 0 ? 1.0f : weights[i - 1] * factor;
      sum += weights[i];
    }
    float r = engine::Random::Range(0.0f, sum);
    for (std::size_t i = 0; i < list.size(); ++i) {
      r -= weights[i];
      if (r <= 0) return list[i];
    }
    return GetRandom(list);  // rounding left r above zero
  }

  // The element at `index`, taken out of the list; the default (list unchanged) when `index`
  // is outside 0 to count − 1.
  template <class T>
  static T GetAndRemove(std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return T{};
    T item = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    return item;
  }
  template <class T>
  static T GetAndRemove(std::vector<T>& list, const std::type_identity_t<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return GetAndRemove(list, it == list.end() ? -1 : static_cast<int>(it - list.begin()));
  }

  // The first element whose active state equals `_isActive`, switched to the opposite state;
  // none when no element matches. With false it activates the first inactive one: a tiny pool
  // over pre-made objects.
  static engine::Transform* FindOnce(const std::vector<engine::Transform*>& _array, bool _isActive) {
    for (engine::Transform* t : _array)
      if (t && StaticVariable::IsActive(t) == _isActive) {
        StaticVariable::SetActive(t, !_isActive);
        return t;
      }
    return nullptr;
  }
};

}  // namespace game
