// Handler link: an object and one of its member functions, or any callable, called with
// a pointer argument and returning long.
//
//   Link(this, &Dlg::OnSelect)      // long Dlg::OnSelect(OutlineList*) or (void*)
//   Link([](void*) -> long { ... })
//
// The pointer given to Call is passed on with static_cast, so a typed handler must be
// called with a pointer to exactly the type it takes. Two links made from the same
// object and member function compare equal; a link made from any other callable equals
// only its own copies. Calling an empty link does nothing and returns 0.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

class Link {
public:
    Link() = default;
    Link(std::nullptr_t) {}

    template <class Obj, class Cls, class Arg>
        requires std::is_base_of_v<Cls, Obj>
    Link(Obj* object, long (Cls::*method)(Arg*)) {
        if (!object || !method) return;
        Bind(static_cast<Cls*>(object), method);
    }

    template <class Obj, class Cls, class Arg>
        requires std::is_base_of_v<Cls, Obj>
    Link(const Obj* object, long (Cls::*method)(Arg*) const) {
        if (!object || !method) return;
        Bind(static_cast<const Cls*>(object), method);
    }

    // Any other callable taking a pointer (a lambda, a function, a function object).
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Link> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<long, std::decay_t<F>&, void*>)
    Link(F&& callable) {
        if constexpr (std::is_pointer_v<std::remove_reference_t<F>>) {
            if (!callable) return;   // a null function pointer gives an empty link
        }
        callable_ = std::make_shared<std::function<long(void*)>>(std::forward<F>(callable));
    }

    long Call(void* arg = nullptr) const {
        if (thunk_) return thunk_(*this, arg);
        if (callable_) return (*callable_)(arg);
        return 0;
    }
    long operator()(void* arg = nullptr) const { return Call(arg); }

    bool IsSet() const { return thunk_ || callable_; }
    explicit operator bool() const { return IsSet(); }
    void Clear() { *this = Link(); }

    // The bound object of a member link, or null.
    const void* GetInstance() const { return object_; }

    friend bool operator==(const Link& a, const Link& b) {
        return a.thunk_ == b.thunk_ && a.object_ == b.object_ &&
               std::memcmp(a.method_, b.method_, sizeof a.method_) == 0 && a.callable_ == b.callable_;
    }

private:
    using Thunk = long (*)(const Link&, void*);

    template <class Cls, class Method>
    void Bind(Cls* object, Method method) {
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
        object_ = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(method_, &method, sizeof(Method));
        thunk_ = &Invoke<Cls, Method>;
    }

    template <class Cls, class Method>
    static long Invoke(const Link& self, void* arg) {
        Method method;
        std::memcpy(&method, self.method_, sizeof(Method));
        using Arg = typename ArgOf<Method>::type;
        return (static_cast<Cls*>(self.object_)->*method)(static_cast<Arg*>(arg));
    }

    template <class M> struct ArgOf;
    template <class C, class A> struct ArgOf<long (C::*)(A*)> { using type = A; };
    template <class C, class A> struct ArgOf<long (C::*)(A*) const> { using type = A; };

    void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    Thunk thunk_ = nullptr;
    std::shared_ptr<std::function<long(void*)>> callable_;
};
