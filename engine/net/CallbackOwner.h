#pragma once

#include <memory>

namespace engine {

// The object a network callback belongs to, held weakly: once the owner is gone the callback is
// dropped instead of reaching freed memory. An unbound owner (the default) never expires, for
// callers that outlive every request (process-wide singletons).
class CallbackOwner {
  public:
    CallbackOwner() = default;
    // Implicit on purpose: callers pass `node->weak_from_this()` or a shared_ptr directly.
    template <class T>
    CallbackOwner(const std::weak_ptr<T>& owner) : owner_(owner), bound_(true) {}  // NOLINT
    template <class T>
    CallbackOwner(const std::shared_ptr<T>& owner) : owner_(owner), bound_(true) {}  // NOLINT

    // Runs `callback` only while the owner lives, keeping it alive for the duration of the call.
    template <class F>
    void runIfAlive(F&& callback) const {
        auto keep = owner_.lock();
        if (bound_ && !keep) {
            return;
        }
        callback();
    }

    bool alive() const { return !bound_ || !owner_.expired(); }

  private:
    std::weak_ptr<const void> owner_;
    bool bound_ = false;
};

}  // namespace engine
