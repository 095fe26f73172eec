#pragma once
// Per-class tables of methods callable by name: delayed calls (Invoke), buttons, animation events,
// SendMessage and the script runner's `call` all go through them. A class lists its methods in its
// Methods() override and chains to its base class's table:
//
//   const pd::MethodTable& Foo::Methods() const {
//     static const pd::MethodTable table(&Base::Methods(), {
//         {"Open", &Foo::Open},
//         {"UpdateWeapon", &Foo::UpdateWeapon},   // takes an int argument
//     });
//     return table;
//   }
#include <cmath>
#include <functional>
#include <limits>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace pd {

class Component;

// An argument passed by name-based calls: a number or a text.
struct Value {
  bool isText = false;
  double number = 0;
  std::string text;
  Value() = default;
  Value(double n) : number(n) {}
  Value(int n) : number(n) {}
  Value(std::string t) : isText(true), text(std::move(t)) {}
  Value(const char* t) : isText(true), text(t) {}
  std::string ToString() const;
};

namespace detail {
template <class A>
bool Convert(const Value& v, std::decay_t<A>& out) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    if (!v.isText) return false;
    out = v.text;
    return true;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (v.isText) {
      if (v.text == "true") { out = true; return true; }
      if (v.text == "false") { out = false; return true; }
      return false;
    }
    out = v.number != 0;
    return true;
  } else if constexpr (std::is_integral_v<D>) {
    // Out of the type's range (or not finite) does not fit: a cast there is undefined.
    if (v.isText || !(v.number >= static_cast<double>(std::numeric_limits<D>::lowest()) &&
                      v.number <= static_cast<double>(std::numeric_limits<D>::max())))
      return false;
    out = static_cast<D>(v.number);
    return true;
  } else if constexpr (std::is_floating_point_v<D>) {
    if (v.isText || !(std::fabs(v.number) <= static_cast<double>(std::numeric_limits<D>::max()))) return false;
    out = static_cast<D>(v.number);
    return true;
  } else {
    static_assert(sizeof(D) == 0, "method tables take numbers, bools and texts");
    return false;
  }
}
}  // namespace detail

class MethodTable {
 public:
  // Returns false when the arguments do not fit the method (wrong count or kind).
  using Invoker = std::function<bool(Component&, std::span<const Value>)>;

  struct Entry {
    std::string name;
    size_t arity = 0;
    Invoker invoke;

    template <class C, class R, class... A>
    Entry(std::string n, R (C::*method)(A...)) : name(std::move(n)), arity(sizeof...(A)) {
      invoke = [method](Component& self, std::span<const Value> args) -> bool {
        if (args.size() != sizeof...(A)) return false;
        return Call<C>(static_cast<C&>(self), method, args, std::index_sequence_for<A...>{});
      };
    }

    template <class C, class R, class... A>
    Entry(std::string n, R (C::*method)(A...) const) : name(std::move(n)), arity(sizeof...(A)) {
      invoke = [method](Component& self, std::span<const Value> args) -> bool {
        if (args.size() != sizeof...(A)) return false;
        std::tuple<std::decay_t<A>...> converted;
        bool ok = ConvertAll<A...>(args, converted, std::index_sequence_for<A...>{});
        if (!ok) return false;
        std::apply([&](auto&... a) { (static_cast<C&>(self).*method)(a...); }, converted);
        return true;
      };
    }

   private:
    template <class... A, size_t... I>
    static bool ConvertAll([[maybe_unused]] std::span<const Value> args, [[maybe_unused]] std::tuple<std::decay_t<A>...>& out,
                           std::index_sequence<I...>) {
      return (detail::Convert<A>(args[I], std::get<I>(out)) && ... && true);
    }
    template <class C, class R, class... A, size_t... I>
    static bool Call(C& self, R (C::*method)(A...), [[maybe_unused]] std::span<const Value> args,
                     std::index_sequence<I...>) {
      std::tuple<std::decay_t<A>...> converted;
      bool ok = (detail::Convert<A>(args[I], std::get<I>(converted)) && ... && true);
      if (!ok) return false;
      (self.*method)(std::get<I>(converted)...);
      return true;
    }
  };

  MethodTable() = default;
  MethodTable(const MethodTable* base, std::initializer_list<Entry> entries) : base_(base), entries_(entries) {}

  // Looks the name up here, then in the base tables.
  const Entry* Find(std::string_view name) const {
    for (const MethodTable* t = this; t; t = t->base_)
      for (const Entry& e : t->entries_)
        if (e.name == name) return &e;
    return nullptr;
  }
  static const MethodTable& Empty() {
    static const MethodTable empty;
    return empty;
  }

 private:
  const MethodTable* base_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace pd
