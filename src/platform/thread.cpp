// Threads through the standard library, which every supported system has.
#include "platform/thread.h"

#include <chrono>
#include <thread>

namespace platform {

struct Thread::Running {
  std::thread thread;
};

Thread::Thread() = default;

Thread::Thread(std::function<void()> body)
    : running_(std::make_unique<Running>(Running{std::thread(std::move(body))})) {}

// Defaulted here because unique_ptr needs the complete Running to delete it. Destroying a
// std::thread that is still joinable ends the program.
Thread::~Thread() = default;

Thread::Thread(Thread&& other) noexcept = default;

Thread& Thread::operator=(Thread&& other) noexcept = default;

// running_ is null after default construction or a move away.
bool Thread::joinable() const { return running_ && running_->thread.joinable(); }

// Call only while joinable() is true, since running_ is dereferenced unchecked.
void Thread::join() { running_->thread.join(); }

void sleepFor(std::uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
