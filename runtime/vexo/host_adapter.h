// The one generic adapter between Lua and the engine: hostFunction<op, usage>
// is a lua_CFunction that checks the argument count, converts each argument by
// the C++ type of op's parameter, calls op and pushes its result.
//
//   parameter type            argument kind
//   int32_t                   integer: truncated toward zero, low 32 bits, signed
//   double                    real
//   const std::string&        string: bytes up to the first zero byte
//   SDL_Surface*, Mix_Chunk*, handle: the object of a live handle of the
//   Mix_Music*                parameter's kind (engine/live_handles.h), else null
//
//   result type               pushed as
//   void                      nothing
//   int32_t                   integer
//   double                    real
//   bool                      boolean
//   std::string               string with its full byte length
//   SDL_Surface*, Mix_Chunk*, light userdata: the object's handle (a null
//   Mix_Music*                pointer, or an object not live: the null handle)
//
// No C++ exception leaves an operation into Lua's C frames: one that escapes
// ends the process in order, with one "Error: ..." line and status 1.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "engine/live_handles.h"
#include "host/console.h"
#include "host/conversions.h"

namespace vexo {

// A string literal usable as a template argument, so each host function
// carries its usage text without upvalues.
template <std::size_t N>
struct UsageText {
    char text[N];
    constexpr UsageText(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

namespace adapter {

template <class T>
using Bare = std::remove_cvref_t<T>;

template <class T>
[[gnu::always_inline]] inline T readArgument(lua_State* L, int index) {
    using B = Bare<T>;
    if constexpr (std::is_same_v<B, int32_t>) {
        return host::truncateToInt32(lua_tonumberx(L, index, nullptr));
    } else if constexpr (std::is_same_v<B, double>) {
        return lua_tonumberx(L, index, nullptr);
    } else if constexpr (std::is_same_v<B, std::string>) {
        const char* s = lua_tolstring(L, index, nullptr);
        return s ? std::string(s) : std::string();
    } else if constexpr (std::is_pointer_v<B>) {
        // A full userdata (a file, anything a library made) is a block of
        // Lua's own, whose address is never a live handle; anything else
        // gives a null pointer, the null handle.
        return engine::liveHandle<std::remove_pointer_t<B>>(lua_touserdata(L, index));
    } else {
        static_assert(sizeof(B) == 0, "unsupported host argument type");
    }
}

template <class R>
[[gnu::always_inline]] inline void pushResult(lua_State* L, R&& value) {
    using B = Bare<R>;
    if constexpr (std::is_same_v<B, bool>) {
        lua_pushboolean(L, value ? 1 : 0);
    } else if constexpr (std::is_same_v<B, int32_t>) {
        lua_pushinteger(L, static_cast<lua_Integer>(value));
    } else if constexpr (std::is_same_v<B, double>) {
        lua_pushnumber(L, value);
    } else if constexpr (std::is_same_v<B, std::string>) {
        lua_pushlstring(L, value.data(), value.size());
    } else if constexpr (std::is_pointer_v<B>) {
        static_assert(engine::kindOf<std::remove_cv_t<std::remove_pointer_t<B>>> != engine::HandleKind::none,
                      "pointer results are handles");
        lua_pushlightuserdata(L, engine::handleOf(value));
    } else {
        static_assert(sizeof(B) == 0, "unsupported host result type");
    }
}

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<Bare<A>...>;
    static constexpr int arity = sizeof...(A);
};

template <auto op, std::size_t... I>
[[gnu::always_inline]] inline int callAndPush(lua_State* L, std::index_sequence<I...>) {
    using S = Signature<decltype(op)>;
    // Braced initialisation reads the arguments strictly in parameter order.
    typename S::Arguments args{readArgument<std::tuple_element_t<I, typename S::Arguments>>(L, static_cast<int>(I) + 1)...};
    if constexpr (std::is_void_v<typename S::Result>) {
        op(std::get<I>(std::move(args))...);
        return 0;
    } else {
        pushResult(L, op(std::get<I>(std::move(args))...));
        return 1;
    }
}

// Ends the process for the exception being handled: its one line, then the
// fatal end (file records written, window closed, status 1).
[[noreturn, gnu::cold, gnu::noinline]] inline void endOnEscapedException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        host::writeText("Error: Out of memory.");
    } catch (const std::exception& failure) {
        host::writeText("Error: ");
        host::writeText(failure.what());
    } catch (...) {
        host::writeText("Error: unexpected failure.");
    }
    host::fatalEnd("\n", host::faultStatus);
}

// The state of the host call running, for the script position a message
// names (call_positions.h); cleared when the state closes.
inline lua_State* callingState = nullptr;

}  // namespace adapter

template <auto op, UsageText usage = "">
int hostFunction(lua_State* L) {
    using S = adapter::Signature<decltype(op)>;
    adapter::callingState = L;
    if constexpr (S::arity > 0) {
        if (lua_gettop(L) != S::arity) {
            host::writeMessageLine(usage.text);
            return 0;
        }
    }
    try {
        return adapter::callAndPush<op>(L, std::make_index_sequence<S::arity>{});
    } catch (...) {
        adapter::endOnEscapedException();
    }
}

}  // namespace vexo
