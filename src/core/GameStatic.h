#pragma once
// The game's mutable statics. Each one is a GameStatic<T>: it remembers its initial value and its name, and
// GameStatics::ResetAll (run when the main scene ends) puts every one back, so a new main scene always starts
// from the defaults whoever declared the static. tools/check-statics.py fails the build check on a mutable static of
// the game library declared any other way (it reads the built library's writable data against the registered ones).
//
//     static inline GameStatic<bool> LEVEL_UP{false, "GameController::LEVEL_UP"};
//     static inline GameStatic<std::vector<int32_t>> unlockedTapIds{"PlayerManager::unlockedTapIds"};
//
// A scalar or pointer static converts to a reference to its value; a class-type static is its value (it derives
// from it), so members, iterators and operators work as on the plain type.
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace quibb {

class GameStaticBase {
public:
    GameStaticBase(const GameStaticBase&) = delete;
    GameStaticBase& operator=(const GameStaticBase&) = delete;

    virtual void ResetToInitial() = 0;
    virtual bool AtInitial() const = 0;
    const char* Name() const { return name_; }

protected:
    explicit GameStaticBase(const char* name);
    // Never unregistered: the statics live as long as the program.
    ~GameStaticBase() = default;

private:
    const char* name_;
};

class GameStatics {
public:
    // Puts every game static back to its initial value.
    static void ResetAll();
    // The name of every static that differs from its initial value (those whose type can be compared).
    static std::vector<std::string> NotAtInitial();
    static size_t Count();
    // The whole object of every game static (not its GameStaticBase part), for the statics check's probe, which
    // matches them to the program's symbols.
    static std::vector<const void*> Objects();

private:
    friend class GameStaticBase;
    static std::vector<GameStaticBase*>& Registry();
};

namespace detail {
// Whether two values of T can really be compared: a container's == needs its elements' ==.
template <class T>
constexpr bool DeepComparable() {
    if constexpr (requires {
                      typename T::first_type;
                      typename T::second_type;
                  }) {
        return DeepComparable<std::remove_const_t<typename T::first_type>>() &&
               DeepComparable<typename T::second_type>();
    } else if constexpr (requires { typename T::value_type; }) {
        if constexpr (std::is_same_v<typename T::value_type, T>) {
            return std::equality_comparable<T>;
        } else {
            return std::equality_comparable<T> && DeepComparable<std::remove_const_t<typename T::value_type>>();
        }
    } else {
        return std::equality_comparable<T>;
    }
}
}  // namespace detail

template <class T, bool IsClass = std::is_class_v<T>>
class GameStatic;

// Scalars, enums and pointers.
template <class T>
class GameStatic<T, false> final : public GameStaticBase {
public:
    GameStatic(T initial, const char* name) : GameStaticBase(name), value_(initial), initial_(initial) {}

    GameStatic& operator=(T v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& Get() { return value_; }
    const T& Get() const { return value_; }

    T operator->() const requires std::is_pointer_v<T> { return value_; }

    template <class U>
    GameStatic& operator+=(U v) {
        value_ += v;
        return *this;
    }
    template <class U>
    GameStatic& operator-=(U v) {
        value_ -= v;
        return *this;
    }

    void ResetToInitial() override { value_ = initial_; }
    bool AtInitial() const override { return value_ == initial_; }

private:
    T value_;
    T initial_;
};

// Containers, smart pointers and other class types.
template <class T>
class GameStatic<T, true> final : public T, public GameStaticBase {
public:
    explicit GameStatic(const char* name) : T(), GameStaticBase(name) { KeepInitial(); }
    GameStatic(T initial, const char* name) : T(std::move(initial)), GameStaticBase(name) { KeepInitial(); }

    GameStatic& operator=(const T& v) {
        T::operator=(v);
        return *this;
    }
    GameStatic& operator=(T&& v) {
        T::operator=(std::move(v));
        return *this;
    }
    T& Get() { return *this; }
    const T& Get() const { return *this; }

    void ResetToInitial() override {
        if constexpr (std::is_copy_constructible_v<T>) {
            T::operator=(initial_);
        } else {
            T::operator=(T{});
        }
    }
    bool AtInitial() const override {
        if constexpr (detail::DeepComparable<T>()) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return Get() == initial_;
            } else {
                return Get() == T{};
            }
        } else if constexpr (requires(const T& t) { t.empty(); }) {
            // Elements that cannot be compared (callbacks): a static that starts empty must be empty again.
            if constexpr (std::is_copy_constructible_v<T>) {
                return !initial_.empty() || Get().empty();
            } else {
                return Get().empty();
            }
        } else {
            return true;
        }
    }

private:
    void KeepInitial() {
        if constexpr (std::is_copy_constructible_v<T>) initial_ = Get();
    }
    struct Empty {};
    [[no_unique_address]] std::conditional_t<std::is_copy_constructible_v<T>, T, Empty> initial_{};
};

}  // namespace quibb
