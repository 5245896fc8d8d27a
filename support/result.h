#pragma once

#include <string>
#include <utility>
#include <variant>

namespace studio {

// The error side of a Result: a human-readable text that callers may show as is.
struct Error {
    std::string message;
};

// A value or an error text. Failures travel as values through every layer; nothing
// throws across a GTK or WebKit callback.
template <typename T> class [[nodiscard]] Result {
  public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const { return std::get<1>(m_state).message; }

  private:
    std::variant<T, Error> m_state;
};

// For operations that produce nothing but may fail.
struct Unit {};
using Status = Result<Unit>;
inline Status success() {
    return Unit{};
}

} // namespace studio

// The value of a Result, or an early return of its error from the enclosing function, whose
// own result must be constructible from an Error. Written as a GNU statement expression (GCC and
// Clang both have it) so that it can stand inside an expression: `auto x = TRY(parse(text));`.
#define TRY(expression)                                                                            \
    ({                                                                                             \
        auto _studio_try_result = (expression);                                                    \
        if (!_studio_try_result)                                                                   \
            return ::studio::Error{_studio_try_result.error()};                                    \
        std::move(_studio_try_result).value();                                                     \
    })
