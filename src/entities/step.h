#pragma once

#include <type_traits>

namespace kriges {

// A borrowed lambda that works on a `Subject` and may refuse by answering false. One that answers nothing succeeds.
template <class Subject>
class Step {
 public:
  template <class Function>
  Step(const Function& function) : function_(&function), call_(&call<Function>) {}

  bool operator()(Subject& subject) const { return call_(function_, subject); }

 private:
  template <class Function>
  static bool call(const void* erased, Subject& subject) {
    const Function& function = *static_cast<const Function*>(erased);
    if constexpr (std::is_void_v<decltype(function(subject))>) {
      function(subject);
      return true;
    } else {
      return function(subject);
    }
  }

  const void* function_;
  bool (*call_)(const void*, Subject&);
};

}  // namespace kriges
