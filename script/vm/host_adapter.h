// The typed bridge from a CALLX to a native host function: one adapter per function reads the
// VM words by the function's own parameter types and turns its result into a return word.
//
// Parameter types: integers of up to 32 bits (one word), double (two words), const char* (a
// script text, checked to end inside its region), ScriptBytes (a writable area up to the end of
// its region), pointers to class types (opaque handles) and, last, HostArgs (the remaining
// arguments of a variable list); a Vm& parameter is given the machine and takes no argument. Results: void, integers, double, pointers into script memory
// (made script addresses again) and pointers to class types (made handles).
#pragma once

#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "script/vm/frame_words.h"
#include "script/vm/host_registry.h"

namespace script::vm {

// A script memory area passed to a host function: its bytes up to the end of their region.
struct ScriptBytes {
  std::uint8_t* data = nullptr;  // null for a null pointer
  std::size_t size = 0;
  std::uint32_t address = 0;
};

// The arguments of one host call, read one after the other from argument 0.
class HostCall {
 public:
  HostCall(Vm& vm, std::uint16_t id) : m_vm(vm), m_frame(ReadHostFrame(vm)), m_id(id) {
    m_next = m_frame.ArgumentsTop();
    m_floor = m_next - ArgumentWordCount(m_frame.countWord);
    if (m_floor < 0) BadStackIndex(m_floor);
  }

  Vm& vm() { return m_vm; }
  const HostFrame& frame() const { return m_frame; }
  std::uint16_t id() const { return m_id; }

  // Whether another argument was passed.
  bool More() const { return m_argument < PassedArguments(m_frame.countWord); }
  // The type code of the next argument.
  int NextTypeCode() const { return ArgumentTypeCode(m_frame.typeWord, m_argument); }

  // The stack index of the next argument's low word, which must take words words; -1 when no
  // further argument was passed (the parameter then gets 0).
  std::int64_t Next(int words) {
    if (!More()) return -1;
    if (ArgumentWords(NextTypeCode()) != words) {
      FatalError("Argument %d of host function %d does not match its declaration", m_argument,
                 m_id);
    }
    m_next -= words;
    if (m_next < m_floor) {
      FatalError("Arguments of host function %d overrun their frame", m_id);
    }
    ++m_argument;
    return m_next;
  }

 private:
  Vm& m_vm;
  HostFrame m_frame;
  std::uint16_t m_id;
  int m_argument = 0;
  std::int64_t m_next = 0;
  std::int64_t m_floor = 0;
};

// The arguments of a variable list, by their own type codes.
class HostArgs {
 public:
  explicit HostArgs(HostCall& call) : m_vm(&call.vm()) {
    while (call.More()) {
      int code = call.NextTypeCode();
      m_arguments.push_back({call.Next(ArgumentWords(code)), code});
    }
  }
  int Count() const { return static_cast<int>(m_arguments.size()); }
  int TypeCode(int i) const { return m_arguments.at(i).code; }
  std::int32_t Word(int i) const { return m_vm->stack[At(i, 1)]; }
  double Double(int i) const { return WordsToDouble(&m_vm->stack[At(i, 2)]); }
  const char* Text(int i) const {
    std::int32_t address = Word(i);
    return address == 0 ? nullptr : TextAt(*m_vm, static_cast<std::uint32_t>(address)).data();
  }

 private:
  struct Argument {
    std::int64_t index;
    int code;
  };
  std::size_t At(int i, int words) const {
    const Argument& argument = m_arguments.at(i);
    if (ArgumentWords(argument.code) != words) FatalError("Variable argument %d has another type", i);
    return static_cast<std::size_t>(argument.index);
  }
  Vm* m_vm;
  std::vector<Argument> m_arguments;
};

namespace adapter {

template <typename T>
inline constexpr bool kIsHandle = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;

template <typename T>
inline constexpr bool kIsMemoryPointer =
    std::is_pointer_v<T> &&
    (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char> ||
     std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, std::uint8_t> ||
     std::is_void_v<std::remove_pointer_t<T>>);

template <typename T>
T ReadArgument(HostCall& call) {
  Vm& vm = call.vm();
  if constexpr (std::is_same_v<T, Vm&>) {
    return vm;
  } else if constexpr (std::is_same_v<T, HostArgs>) {
    return HostArgs(call);
  } else if constexpr (std::is_same_v<T, double>) {
    std::int64_t low = call.Next(2);
    return low < 0 ? 0.0 : WordsToDouble(&vm.stack[static_cast<std::size_t>(low)]);
  } else {
    std::int64_t index = call.Next(1);
    std::int32_t word = index < 0 ? 0 : vm.stack[static_cast<std::size_t>(index)];
    if constexpr (std::is_integral_v<T>) {
      static_assert(sizeof(T) <= 4, "script words are 32 bits");
      return static_cast<T>(word);
    } else if constexpr (std::is_same_v<T, const char*>) {
      return word == 0 ? nullptr : TextAt(vm, static_cast<std::uint32_t>(word)).data();
    } else if constexpr (std::is_same_v<T, ScriptBytes>) {
      if (word == 0) return ScriptBytes{};
      auto address = static_cast<std::uint32_t>(word);
      std::span<std::uint8_t> bytes = DataToRegionEnd(vm, address, Access::kWrite);
      return ScriptBytes{bytes.data(), bytes.size(), AbsoluteAddress(CurrentGlobals(vm), address)};
    } else {
      static_assert(kIsHandle<T>, "a host function parameter of a type the bridge cannot pass");
      return vm.handles.Object<std::remove_pointer_t<T>>(static_cast<std::uint32_t>(word));
    }
  }
}

// The result as the 32-bit word a 32-bit host function would have returned.
template <typename R>
std::int32_t ResultWord(HostCall& call, R result) {
  Vm& vm = call.vm();
  if constexpr (std::is_integral_v<R>) {
    return static_cast<std::int32_t>(result);
  } else if constexpr (std::is_same_v<R, double>) {
    return 0;  // no integer result; a registration that says double stops the run anyway
  } else if constexpr (kIsMemoryPointer<R>) {
    if (result == nullptr) return 0;
    std::optional<std::uint32_t> address = vm.memory.ScriptAddress(result);
    if (!address) {
      FatalError("Host function %d returned an address outside the script's memory", call.id());
    }
    return static_cast<std::int32_t>(*address);
  } else {
    static_assert(kIsHandle<R>, "a host function result of a type the bridge cannot return");
    return static_cast<std::int32_t>(vm.handles.Handle(result));
  }
}

// Applies the registered return code and stores the word in the call's first return word.
void StoreNativeResult(HostCall& call, const InternalFunc& entry, std::int32_t word);

template <typename Signature>
struct Parameters;
template <typename R, typename... Args>
struct Parameters<R (*)(Args...)> {
  using Result = R;
  using Tuple = std::tuple<Args...>;
};
template <typename R, typename... Args>
struct Parameters<R (*)(Args...) noexcept> : Parameters<R (*)(Args...)> {};

template <typename Tuple>
struct ReadAll;
template <typename... Args>
struct ReadAll<std::tuple<Args...>> {
  // A braced list reads the arguments in order, argument 0 first.
  static std::tuple<Args...> From(HostCall& call) { return std::tuple<Args...>{ReadArgument<Args>(call)...}; }
};

template <auto Function>
void Adapter(Vm& vm, const InternalFunc& entry) {
  using P = Parameters<decltype(Function)>;
  HostCall call(vm, entry.id);
  auto arguments = ReadAll<typename P::Tuple>::From(call);
  if constexpr (std::is_void_v<typename P::Result>) {
    std::apply(Function, std::move(arguments));
    StoreNativeResult(call, entry, 0);
  } else {
    auto result = std::apply(Function, std::move(arguments));
    StoreNativeResult(call, entry, ResultWord(call, result));
  }
}

}  // namespace adapter

// Registers a native host function under an id with its return code.
template <auto Function>
void RegisterNative(HostRegistry& registry, std::uint16_t id, std::uint16_t returnType,
                    std::uint16_t flags = 0) {
  registry.RegisterInternal(&adapter::Adapter<Function>, returnType, id, flags);
}

}  // namespace script::vm
