// One conversion at a time: its flags, width and precision are validated, then handed to
// snprintf with an argument of the C type the conversion needs.
#include "script/host/script_format.h"

#include <cstdio>
#include <cstring>

#include "contract/helpers/fatal_error.h"

namespace script::host {
namespace {

constexpr char kFlags[] = "-+ #0";
constexpr char kSignedConversions[] = "di";
constexpr char kUnsignedConversions[] = "ouxX";
constexpr char kDoubleConversions[] = "fFeEgG";

// Type codes of the calling convention.
constexpr int kLongCode = 0;
constexpr int kDoubleCode = 1;
constexpr int kCharCode = 2;
constexpr int kShortCode = 3;
constexpr int kPointerCode = 4;

class Formatter {
 public:
  explicit Formatter(const vm::HostArgs& arguments) : m_arguments(arguments) {}

  std::string Run(const char* format) {
    for (const char* p = format; *p != '\0'; ++p) {
      if (*p != '%') {
        m_out += *p;
      } else if (p[1] == '%') {
        m_out += '%';
        ++p;
      } else {
        p = Conversion(p);
      }
    }
    return m_out;
  }

 private:
  // Reads the conversion starting at the '%' and appends its text; gives its last character.
  const char* Conversion(const char* start) {
    const char* p = start + 1;
    std::string spec = "%";
    while (*p != '\0' && std::strchr(kFlags, *p) != nullptr) spec += *p++;
    p = Number(p, spec, false);
    if (*p == '.') {
      spec += *p++;
      p = Number(p, spec, true);
    }
    if (*p == 'h' || *p == 'l') ++p;  // every integer is one 32-bit word
    char conversion = *p;
    if (conversion == 'n') FatalError("printf: %%n is not allowed");
    if (conversion == '\0' || std::strchr("diouxXcsfFeEgGp", conversion) == nullptr) {
      FatalError("printf: bad conversion \"%.*s\"", static_cast<int>(p - start + 1), start);
    }
    spec += conversion;
    Append(spec, conversion);
    return p;
  }

  // A width or precision: digits, or '*' taking the next integer argument (a negative precision
  // counts as none, as in C).
  const char* Number(const char* p, std::string& spec, bool precision) {
    long value = 0;
    bool given = false;
    if (*p == '*') {
      value = Integer('*');
      given = true;
      ++p;
    } else {
      for (; *p >= '0' && *p <= '9'; ++p, given = true) {
        if (value <= kMaxFieldWidth) value = value * 10 + (*p - '0');
      }
    }
    if (value > kMaxFieldWidth || value < -kMaxFieldWidth) {
      FatalError("printf: field width or precision above %d", kMaxFieldWidth);
    }
    if (precision && value < 0) {
      spec.pop_back();
      return p;
    }
    if (given || precision) spec += std::to_string(value);
    return p;
  }

  int Code(char conversion) {
    if (m_next >= m_arguments.Count()) FatalError("printf: no argument for %%%c", conversion);
    return m_arguments.TypeCode(m_next);
  }

  [[noreturn]] void Mismatch(char conversion) {
    FatalError("printf: argument %d does not match %%%c", m_next, conversion);
  }

  std::int32_t Integer(char conversion) {
    int code = Code(conversion);
    if (code != kLongCode && code != kCharCode && code != kShortCode) Mismatch(conversion);
    return m_arguments.Word(m_next++);
  }

  void Append(const std::string& spec, char conversion) {
    if (conversion == 'c') {
      Print(spec, static_cast<int>(static_cast<unsigned char>(Integer(conversion))));
    } else if (std::strchr(kSignedConversions, conversion) != nullptr) {
      Print(LongSpec(spec), static_cast<long>(Integer(conversion)));
    } else if (std::strchr(kUnsignedConversions, conversion) != nullptr) {
      // A script word is 32 bits: -1 prints as ffffffff.
      Print(LongSpec(spec), static_cast<unsigned long>(static_cast<std::uint32_t>(Integer(conversion))));
    } else if (std::strchr(kDoubleConversions, conversion) != nullptr) {
      if (Code(conversion) != kDoubleCode) Mismatch(conversion);
      Print(spec, m_arguments.Double(m_next++));
    } else if (conversion == 's') {
      if (Code(conversion) != kPointerCode) Mismatch(conversion);
      const char* text = m_arguments.Text(m_next++);
      Print(spec, text == nullptr ? "(null)" : text);
    } else {  // 'p'
      int code = Code(conversion);
      if (code != kPointerCode && code != kLongCode) Mismatch(conversion);
      std::string hex = spec.substr(0, spec.size() - 1) + "s";
      char digits[16];
      std::snprintf(digits, sizeof digits, "%8.8X",
                    static_cast<std::uint32_t>(m_arguments.Word(m_next++)));
      Print(hex, static_cast<const char*>(digits));
    }
  }

  // The spec has been validated: flags, a bounded width and precision, one conversion, and the
  // value of the C type it takes.
  static std::string LongSpec(const std::string& spec) {
    return spec.substr(0, spec.size() - 1) + "l" + spec.back();
  }

  template <typename T>
  void Print(const std::string& cspec, T value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int length = std::snprintf(nullptr, 0, cspec.c_str(), value);
    if (length < 0) FatalError("printf: cannot format \"%s\"", cspec.c_str());
    std::string piece(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(piece.data(), piece.size(), cspec.c_str(), value);
#pragma GCC diagnostic pop
    piece.pop_back();
    m_out += piece;
  }

  const vm::HostArgs& m_arguments;
  int m_next = 0;
  std::string m_out;
};

}  // namespace

std::string FormatScriptText(const char* format, const vm::HostArgs& arguments) {
  if (format == nullptr) return "";
  return Formatter(arguments).Run(format);
}

}  // namespace script::host
