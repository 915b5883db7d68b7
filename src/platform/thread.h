// The threads of the code outside the platform (the MP3 decoder's), so that
// how a thread is made and paused is the platform's alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A thread running one function. It must be joined before it is dropped or
// replaced, as the function may still be using what the owner holds.
class Thread {
 public:
  Thread();
  // Starts `body` at once.
  explicit Thread(std::function<void()> body);
  ~Thread();
  Thread(Thread&& other) noexcept;
  Thread& operator=(Thread&& other) noexcept;

  // Started and not joined yet.
  bool joinable() const;
  // Returns when the function has returned.
  void join();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

// Pauses the calling thread for at least `milliseconds`.
void sleepFor(std::uint32_t milliseconds);

}  // namespace platform
