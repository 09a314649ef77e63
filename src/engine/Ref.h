#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Base of every engine object: an intrusive reference count, owned through Ptr<T>.
class Ref {
public:
    Ref() = default;
    // A copy is a new object: it starts without owners.
    Ref(const Ref&) : refs_(0) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) {
            delete this;
        }
    }
    int referenceCount() const { return refs_; }

private:
    int refs_ = 0;
};

// Owning pointer to a Ref: retains on copy, releases on destruction. Converts to T* so raw pointers
// can be passed to the engine's functions, which retain what they keep.
template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* raw) : p_(raw) { acquire(); }
    Ptr(const Ptr& other) : p_(other.p_) { acquire(); }
    Ptr(Ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U> Ptr(const Ptr<U>& other) : p_(other.get()) { acquire(); }
    template <class U> Ptr(Ptr<U>&& other) noexcept : p_(other.detach()) {}
    ~Ptr() { drop(); }

    Ptr& operator=(const Ptr& other) {
        Ptr(other).swap(*this);
        return *this;
    }
    Ptr& operator=(Ptr&& other) noexcept {
        Ptr(std::move(other)).swap(*this);
        return *this;
    }
    Ptr& operator=(std::nullptr_t) {
        drop();
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }

    void reset() { drop(); }
    void swap(Ptr& other) noexcept { std::swap(p_, other.p_); }
    // Gives up ownership without releasing; the caller takes over the reference.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    void acquire() {
        if (p_) {
            p_->retain();
        }
    }
    void drop() {
        if (T* old = std::exchange(p_, nullptr)) {
            old->release();
        }
    }

    T* p_ = nullptr;
};

// Creates a reference-counted object owned by the returned pointer.
template <class T, class... Args> Ptr<T> make(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// Casts between engine pointer types, null when the object is not a U.
template <class U, class T> Ptr<U> ptr_cast(const Ptr<T>& p) {
    return Ptr<U>(dynamic_cast<U*>(p.get()));
}

} // namespace engine
