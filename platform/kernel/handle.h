#pragma once
// The one handle type of the platform layer: a 16-bit slot number + 1 in the
// table of its kind (0 is "none"). Each kind has its own type, so that a pen
// cannot be passed where a brush is meant or a menu where a window is.
//
// In debug builds a handle also carries the generation of its slot, so that
// a handle kept after its object was deleted, whose slot now holds another
// object, is caught (see HandleTable). A handle rebuilt from its number
// alone (a message parameter, a clipboard field) has generation 0 and is
// taken for whatever its slot holds, as in release builds.

#include <cstdint>
#include <type_traits>

#ifndef NDEBUG
#define VANTREL_HANDLE_GENERATIONS 1
#endif

// Kinds whose handles convert to a wider family's handle implicitly, and
// back explicitly (every GDI object handle is also an HGDIOBJ).
template <class Kind>
struct HandleFamily {
    using type = Kind;
};

template <class Kind>
struct Handle {
    uint16_t value = 0;
#ifdef VANTREL_HANDLE_GENERATIONS
    uint16_t generation = 0;  // 0: not known
#endif

    constexpr Handle() = default;
    constexpr explicit Handle(uint16_t handleValue) : value(handleValue) {}
    constexpr explicit Handle(uint16_t handleValue, [[maybe_unused]] uint16_t slotGeneration) : value(handleValue)
    {
#ifdef VANTREL_HANDLE_GENERATIONS
        generation = slotGeneration;
#endif
    }

    // A member's handle as its family's, implicitly.
    template <class Family>
        requires(!std::is_same_v<Kind, Family> && std::is_same_v<typename HandleFamily<Kind>::type, Family>)
    constexpr operator Handle<Family>() const
    {
        return Handle<Family>(value, generationOrZero());
    }
    // The family's handle as a member's, explicitly: HPEN(GetStockObject(NULL_PEN)).
    template <class Family>
        requires(!std::is_same_v<Kind, Family> && std::is_same_v<typename HandleFamily<Kind>::type, Family>)
    constexpr explicit Handle(Handle<Family> member) : Handle(member.value, member.generationOrZero())
    {
    }

    constexpr explicit operator bool() const { return value != 0; }
    // The same slot is the same handle; the generation is for the table to check.
    friend constexpr bool operator==(Handle a, Handle b) { return a.value == b.value; }

    constexpr uint16_t generationOrZero() const
    {
#ifdef VANTREL_HANDLE_GENERATIONS
        return generation;
#else
        return 0;
#endif
    }
};
