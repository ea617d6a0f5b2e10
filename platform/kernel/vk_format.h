#pragma once
// printf-style formatting for the platform's strings.
//
// The directives are those of C's printf: flags "-+ #0", width and precision
// (also '*'), length modifiers hh h l ll j z t L and the Windows-style I64,
// conversions d i u o x X c s f F e E g G a A p %. "%s" takes a narrow UTF-8
// text and "%ls" a wide one, in narrow and wide formats alike.
//
// Two ways in: the C-variadic functions (for callbacks that must be printf-like)
// and the typed forms behind VkString::format, which turn every argument into a
// tagged value first. The typed forms never read an argument as a type it is
// not: a mismatch between directive and argument converts the value (or prints
// "(null)") instead of reading garbage off the stack.

#include <cstdarg>
#include <cstdint>
#include <string>
#include <type_traits>

struct VkFormatArg {
  enum Kind : std::uint8_t { kSigned, kUnsigned, kReal, kNarrowText, kWideText, kPointer };
  Kind kind;
  union {
    std::int64_t i;
    std::uint64_t u;
    double d;
    const char* narrow;
    const wchar_t* wide;
    const void* ptr;
  };
};

void vkFormatAppendV(std::wstring& out, const wchar_t* format, va_list args);
void vkFormatAppendV(std::string& out, const char* format, va_list args);
void vkFormatAppendC(std::wstring& out, const wchar_t* format, ...);
void vkFormatAppendC(std::string& out, const char* format, ...);
void vkFormatAppendTyped(std::wstring& out, const wchar_t* format, const VkFormatArg* args,
                         std::size_t count);
void vkFormatAppendTyped(std::string& out, const char* format, const VkFormatArg* args, std::size_t count);

// How one argument becomes a VkFormatArg. Numbers, enums and pointers are
// handled here; the platform's strings add their own specialisations.
template <class T, class = void>
struct VkFormatArgOf {
  static VkFormatArg make(const T& value) {
    VkFormatArg a{};
    if constexpr (std::is_same_v<T, bool>) {
      a.kind = VkFormatArg::kSigned;
      a.i = value ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
      a.kind = VkFormatArg::kSigned;
      a.i = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      a.kind = VkFormatArg::kReal;
      a.d = static_cast<double>(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      a.kind = VkFormatArg::kSigned;
      a.i = value;
    } else if constexpr (std::is_integral_v<T>) {
      a.kind = VkFormatArg::kUnsigned;
      a.u = value;
    } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
      a.kind = VkFormatArg::kNarrowText;
      a.narrow = value;
    } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, wchar_t>) {
      a.kind = VkFormatArg::kWideText;
      a.wide = value;
    } else {
      static_assert(std::is_pointer_v<T> || std::is_null_pointer_v<T>,
                    "format arguments are numbers, enums, pointers or platform strings");
      a.kind = VkFormatArg::kPointer;
      a.ptr = value;
    }
    return a;
  }
};

template <class T>
VkFormatArg vkFormatArg(const T& value) {
  using D = std::decay_t<const T>;
  return VkFormatArgOf<D>::make(value);
}
