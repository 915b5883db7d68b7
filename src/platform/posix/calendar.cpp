// The calendar on a POSIX system: the thread-safe conversion.
#include "platform/calendar.h"

namespace platform {

std::tm localCalendarTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

}  // namespace platform
