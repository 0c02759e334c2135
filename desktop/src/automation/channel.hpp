// An unbounded many-producer, single-consumer channel: closed when the last sender is dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace kolvane {

namespace channel_detail {

template <class T> struct Shared {
    std::mutex mutex;
    std::deque<T> items;
    std::size_t senders = 0;
    bool receiver_alive = true;
};

} // namespace channel_detail

template <class T> class Sender {
public:
    explicit Sender(std::shared_ptr<channel_detail::Shared<T>> shared) : shared_(std::move(shared)) {
        std::lock_guard lock(shared_->mutex);
        ++shared_->senders;
    }
    Sender(const Sender &other) : Sender(other.shared_) {}
    Sender(Sender &&other) noexcept = default;
    Sender &operator=(const Sender &) = delete;
    Sender &operator=(Sender &&) = delete;
    ~Sender() {
        if (!shared_)
            return;
        std::lock_guard lock(shared_->mutex);
        --shared_->senders;
    }

    // False when the receiving end is gone; the item is dropped then.
    bool send(T item) {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->receiver_alive)
            return false;
        shared_->items.push_back(std::move(item));
        return true;
    }

private:
    std::shared_ptr<channel_detail::Shared<T>> shared_;
};

// What a receive without waiting finds: nothing yet, a closed channel, or the next item.
struct ChannelEmpty {};
struct ChannelClosed {};

template <class T> class Receiver {
public:
    explicit Receiver(std::shared_ptr<channel_detail::Shared<T>> shared) : shared_(std::move(shared)) {}
    Receiver(const Receiver &) = delete;
    Receiver(Receiver &&other) noexcept = default;
    Receiver &operator=(const Receiver &) = delete;
    Receiver &operator=(Receiver &&) = delete;
    ~Receiver() {
        if (!shared_)
            return;
        std::lock_guard lock(shared_->mutex);
        shared_->receiver_alive = false;
        shared_->items.clear();
    }

    // Items sent before the last sender went are all delivered before the channel reads as closed.
    std::variant<ChannelEmpty, ChannelClosed, T> try_recv() {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->items.empty()) {
            T item = std::move(shared_->items.front());
            shared_->items.pop_front();
            return item;
        }
        if (shared_->senders == 0)
            return ChannelClosed{};
        return ChannelEmpty{};
    }

private:
    std::shared_ptr<channel_detail::Shared<T>> shared_;
};

template <class T> std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto shared = std::make_shared<channel_detail::Shared<T>>();
    return {Sender<T>(shared), Receiver<T>(shared)};
}

} // namespace kolvane
